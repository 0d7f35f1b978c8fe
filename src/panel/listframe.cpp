/*
 * Builds eight one-entry digit lists and turns their selections into a route text and a section
 * text. The lists themselves hold the state: both texts are put together from the current
 * selections at each call. A click is reported along two paths, the selection change for a new
 * entry and the event filter for an entry already selected, and both end in the same signal.
 */
#include "panel/listframe.h"

#include "panel/panelstyle.h"
#include "platform/fontfaces.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

namespace {

constexpr int kRouteLefts[5] = {6, 19, 32, 45, 58};
constexpr int kSectionLefts[3] = {82, 98, 114};
constexpr int kListTop = 61;

// Makes one list whose row number equals its digit. It starts with nothing selected, so it adds
// nothing to the joined text, and the caller connects its signals only afterwards, so this set-up
// reports no click.
QListWidget* digitList(QWidget* parent, const QString& name, QRect place) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setFont(fontfaces::gothic(12.75));
    for (int d = 0; d <= 9; ++d) list->addItem(QString::number(d));
    list->setGeometry(place);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolling by whole entries keeps one digit squarely in the single visible row.
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setCurrentRow(-1);
    list->clearSelection();
    list->setSpacing(0);
    return list;
}

// Positions are not kept: route lists showing 1, none, 2, none, none give "12", the same as none,
// none, none, 1, 2. With no selection at all the text is empty.
QString joinedSelection(const auto& lists) {
    QString text;
    for (const QListWidget* list : lists) {
        const auto selected = list->selectedItems();
        // Single selection allows at most one item, so the first is the whole choice.
        if (!selected.isEmpty()) text += selected.front()->text();
    }
    return text;
}

}  // namespace

ListFrame::ListFrame(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("frmCtl.Frame1_0"));
    panelstyle::paintBlack(this);

    auto* title = new QLabel(QStringLiteral("系統設定"), this);
    title->setFont(fontfaces::pGothic(14.25));
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(15, 17, 102, 25);
    panelstyle::setColors(title, 0xFFFFFF, -1);
    auto* routeCaption = new QLabel(QStringLiteral("系　統"), this);
    routeCaption->move(16, 47);
    panelstyle::setColors(routeCaption, 0xFFFFFF, 0x000000);
    auto* sectionCaption = new QLabel(QStringLiteral("区間"), this);
    sectionCaption->move(95, 47);
    panelstyle::setColors(sectionCaption, 0xFFFFFF, 0x000000);

    // Created left to right, so each route list lies over its left neighbour.
    for (int i = 0; i < 5; ++i) {
        // Each list is 31 wide but the next starts 13 further right: list 0 begins at 6 and list 1
        // at 19, which leaves 13 pixels of list 0 in view.
        routeLists[size_t(i)] = digitList(this, QStringLiteral("frmCtl.lstRoute_%1").arg(i),
                                          {kRouteLefts[i], kListTop, 31, 21});
        // This fires on any selection change, so clearing a chosen digit from code is reported as
        // a click too.
        connect(routeLists[size_t(i)], &QListWidget::itemSelectionChanged, this,
                &ListFrame::routeListClicked);
        // Mouse presses go to the viewport, not to the list widget, so the filter has to sit
        // there.
        routeLists[size_t(i)]->viewport()->installEventFilter(this);
    }
    auto* divider = new QFrame(this);
    divider->setGeometry(71, 55, 11, 31);
    panelstyle::paintBlack(divider);
    // Under the lists, so it never covers the rightmost route list's scroll bar.
    divider->lower();
    for (int i = 0; i < 3; ++i) {
        sectionLists[size_t(i)] = digitList(this, QStringLiteral("frmCtl.lstSection_%1").arg(i),
                                            {kSectionLefts[i], kListTop, 15, 21});
        // At 15 wide and 16 apart these lists do not overlap, and a scroll bar would take the room
        // of the digit.
        sectionLists[size_t(i)]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(sectionLists[size_t(i)], &QListWidget::itemSelectionChanged, this,
                &ListFrame::sectionListClicked);
        sectionLists[size_t(i)]->viewport()->installEventFilter(this);
    }
    resetButton = new QPushButton(QStringLiteral("リセット"), this);
    resetButton->setObjectName(QStringLiteral("frmCtl.Command1_0"));
    resetButton->setGeometry(7, 97, 123, 21);
}

QString ListFrame::routeText() const { return joinedSelection(routeLists); }
QString ListFrame::sectionText() const { return joinedSelection(sectionLists); }

bool ListFrame::eventFilter(QObject* watched, QEvent* event) {
    // A click on the entry already chosen changes no selection, yet it is a click and sounds
    // like every other one.
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // The filter runs before the list handles the press, so isSelected still tells the state
        // before the click. A new entry is not yet selected here and is left to
        // itemSelectionChanged, which keeps a plain click from sounding twice.
        for (const QListWidget* list : routeLists)
            if (list->viewport() == watched && list->itemAt(at) && list->itemAt(at)->isSelected())
                emit routeListClicked();
        for (const QListWidget* list : sectionLists)
            if (list->viewport() == watched && list->itemAt(at) && list->itemAt(at)->isSelected())
                emit sectionListClicked();
    }
    // The press is passed on, so the list still selects as usual.
    return QFrame::eventFilter(watched, event);
}

void ListFrame::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit doubleClicked();
}
