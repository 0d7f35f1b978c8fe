/*
 * Runs modal dialogs and turns each outcome into the caller's terms: a message answer, a 0 or 1
 * with values written through references, or a path that is empty on cancel. Results are written
 * only after acceptance, except the custom colours, which are copied back either way. Message
 * boxes pass through two small mapping functions, and both file choosers share one runner that
 * fits their columns before showing them.
 */
#include "platform/qtdialogs.h"

#include "platform/digitformatdialog.h"
#include "platform/japanesecalendar.h"
#include "platform/localedatedelegate.h"
#include "platform/units.h"

#include <QColorDialog>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QSplitter>
#include <QStyle>
#include <QTime>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

// The order matters to message(): the request's default button counts into this list, and the
// first Cancel or No in it answers a closed box. OK and a value outside the enum both end at the
// single OK button, so the list is never empty.
std::vector<std::pair<QMessageBox::StandardButton, MsgAnswer>> buttonsFor(MsgButtons buttons) {
    using B = QMessageBox;
    switch (buttons) {
    case MsgButtons::OKCancel: return {{B::Ok, MsgAnswer::OK}, {B::Cancel, MsgAnswer::Cancel}};
    case MsgButtons::AbortRetryIgnore:
        return {{B::Abort, MsgAnswer::Abort},
                {B::Retry, MsgAnswer::Retry},
                {B::Ignore, MsgAnswer::Ignore}};
    case MsgButtons::YesNoCancel:
        return {{B::Yes, MsgAnswer::Yes}, {B::No, MsgAnswer::No}, {B::Cancel, MsgAnswer::Cancel}};
    case MsgButtons::YesNo: return {{B::Yes, MsgAnswer::Yes}, {B::No, MsgAnswer::No}};
    case MsgButtons::RetryCancel:
        return {{B::Retry, MsgAnswer::Retry}, {B::Cancel, MsgAnswer::Cancel}};
    case MsgButtons::OK: break;
    }
    return {{B::Ok, MsgAnswer::OK}};
}

QMessageBox::Icon iconFor(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Gives an empty string on cancel, and also for a chosen URL that is not a local file, since
// toLocalFile() is empty there.
QString runFileDialog(QFileDialog& dialog) {
    QtDialogs::fitChooser(dialog);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QList<QUrl> chosen = dialog.selectedUrls();
    return chosen.isEmpty() ? QString() : chosen.front().toLocalFile();
}

}  // namespace

// Qt sizes the chooser's columns for English: a Japanese date ("2026/12/20 18:22") and a
// file type ("平文テキスト文書") were cut to "2026/1…", and the side bar cut コンピュータ. The
// columns take what their texts need and the name the rest; the side bar its widest entry.
void QtDialogs::fitChooser(QFileDialog& dialog) {
    // The widgets inside Qt's chooser are found by their object names. Where a lookup finds
    // nothing, that part of the fitting is skipped and the chooser still works.
    if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        constexpr int kDateColumn = 3;  // name, size, type, date modified
        view->setItemDelegateForColumn(kDateColumn, new LocaleDateDelegate(view));
        QHeaderView* header = view->header();
        // A stretching last section overrides its own resize mode, so this must be off for the
        // date column to follow its contents.
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    if (sidebar && splitter && splitter->count() == 2) {
        // Besides the widest entry this counts the frame on both sides and room for a scroll bar:
        // 120 with a frame of 1 and a bar of 16 gives 138.
        const int wanted = sidebar->sizeHintForColumn(0) + 2 * sidebar->frameWidth() +
                           sidebar->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // The splitter may not have its final width before the dialog is shown, so the size hint
        // serves as a lower bound. With 138 wanted of 700 the file list gets 562; of 200 it gets
        // 138 rather than 62, and QSplitter then scales both to the space it has.
        const int total = std::max(splitter->width(), dialog.sizeHint().width());
        splitter->setSizes({wanted, std::max(total - wanted, wanted)});
    }
}

MsgAnswer QtDialogs::message(QWidget* owner, const MessageRequest& request) {
    QMessageBox box(iconFor(request.icon), request.caption, request.text, QMessageBox::NoButton,
                    owner);
    const auto buttons = buttonsFor(request.buttons);
    for (const auto& [button, answer] : buttons) box.addButton(button);
    // The request counts from 1 and is clamped into the list: with three buttons, 0 gives the
    // first, 2 the second and 9 the third.
    const int defaultIndex = std::clamp(request.defaultButton, 1, int(buttons.size())) - 1;
    box.setDefaultButton(buttons[size_t(defaultIndex)].first);
    box.exec();
    // standardButton() gives NoButton when there is no standard button to name; that matches no
    // entry, and the fallback answers below apply.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& [button, answer] : buttons)
        if (button == clicked) return answer;
    // Closed with Esc or the close box: the box's cancel answer, or its only button.
    for (const auto& [button, answer] : buttons)
        if (answer == MsgAnswer::Cancel || answer == MsgAnswer::No) return answer;
    // Abort, Retry, Ignore has neither Cancel nor No, so its fallback is the first entry, Abort.
    return buttons.front().second;
}

// The last three arguments are both the starting values and the results; this function assigns
// them only after acceptance, when it returns 1.
int32_t QtDialogs::digitFormat(QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift,
                               int16_t& fillZero) {
    DigitFormatDialog dialog(keta, zeroMode, shift, fillZero, owner);
    if (dialog.exec() != QDialog::Accepted) return 0;
    zeroMode = dialog.zeroMode();
    shift = dialog.shift();
    fillZero = dialog.fillZero();
    return 1;
}

// The kind argument has no effect here: the box shows the information icon and a lone OK button.
void QtDialogs::textBox(QWidget* owner, int32_t, const QString& text) {
    QMessageBox box(QMessageBox::Information, kApplicationTitle, text, QMessageBox::Ok, owner);
    box.exec();
}

// The record is output only: its incoming value is not read, and on 0 it is left untouched.
int32_t QtDialogs::chooseDate(QWidget* owner, DateRecord& date) {
    QDialog dialog(owner);
    dialog.setWindowTitle(QStringLiteral("日付の選択"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* calendar = new JapaneseCalendar(&dialog);
    layout->addWidget(calendar);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // A day activated in the calendar, by a double click or the Enter key, accepts the dialog
    // without the OK button.
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) return 0;
    const QDate d = calendar->selectedDate();
    // The calendar yields only a day, so the time fields take the clock's time just after
    // acceptance.
    const QTime t = QTime::currentTime();
    date.year = int16_t(d.year());
    date.month = int16_t(d.month());
    // Qt counts Monday as 1 to Sunday as 7, so the remainder turns 7 into 0 and leaves the other
    // days alone.
    date.dayOfWeek = int16_t(d.dayOfWeek() % 7);  // Sunday is 0, as in a system time
    date.day = int16_t(d.day());
    date.hour = int16_t(t.hour());
    date.minute = int16_t(t.minute());
    date.second = int16_t(t.second());
    date.millisecond = int16_t(t.msec());
    return 1;
}

int32_t QtDialogs::chooseColor(QWidget* owner, int32_t& color, CustomColorTable& custom) {
    // The chooser offers 16 custom colours; the stored table's 17th entry is carried through
    // untouched.
    const int slotCount = std::min<int>(QColorDialog::customCount(), 16);
    // QColorDialog holds its custom colours for the whole process, so the caller's table is loaded
    // over them before each use.
    for (int i = 0; i < slotCount; ++i)
        QColorDialog::setCustomColor(i, bgrToColor(custom[size_t(i)]));
    // Qt's own chooser: a desktop's native one would follow the desktop's language and keep
    // its own state; this one is Japanese through Qt's translations and keeps nothing.
    const QColor chosen = QColorDialog::getColor(bgrToColor(color), owner, QString(),
                                                 QColorDialog::DontUseNativeDialog);
    // Read back before the check for cancel: custom colours changed in a cancelled dialog reach
    // the table, while color stays as it was.
    for (int i = 0; i < slotCount; ++i)
        custom[size_t(i)] = colorToBgr(QColorDialog::customColor(i));
    if (!chosen.isValid()) return 0;
    color = colorToBgr(chosen);
    return 1;
}

QString QtDialogs::openFile(QWidget* owner, const QString& qtFilter, const QString& title,
                            const QString& startIn) {
    // Qt's own chooser, for the reason the colour chooser is.
    QFileDialog dialog(owner, title, startIn, qtFilter);
    // fitChooser() depends on this too, as it adjusts the widgets of Qt's own chooser.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dialog);
}

QString QtDialogs::chooseFolder(QWidget* owner, const QString& title) {
    QFileDialog dialog(owner, title);
    // setOptions() replaces the whole set of options, so both flags go in one call.
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    return runFileDialog(dialog);
}
