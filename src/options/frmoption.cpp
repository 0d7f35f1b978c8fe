/*
 * Runs the options dialog, where six pages share one area and a selector shows one of them at a
 * time. A name table pairs each setting with its control, and read and write convert between that
 * control and the value kind of the setting. Loading copies the store into the controls; OK checks
 * the texts, copies every control back, tells the host and hides the dialog. Until then edits to
 * the settings live only in the controls. The custom-colour table is outside this copying: the
 * pages hold the store's own by reference.
 */
#include "options/frmoption.h"

#include "options/chimeipage.h"
#include "options/colorbutton.h"
#include "options/datafolderpage.h"
#include "options/digitpage.h"
#include "options/graphicaloptionbutton.h"
#include "options/optioncontrols.h"
#include "options/optionshost.h"
#include "options/panelnumberpage.h"
#include "options/previewpage.h"
#include "options/soundpage.h"
#include "platform/apperror.h"
#include "platform/cp932.h"
#include "platform/dialogs.h"
#include "platform/fontfaces.h"
#include "platform/units.h"
#include "settings/settingsstore.h"
#include "widgets/digit/mdegit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <iterator>
#include <stdexcept>

using namespace optioncontrols;

namespace {

// Used whenever no host is set, so m_host is never null and its callers need no test.
OptionsHost g_noHost;

// A stored value the control cannot take (a list index beyond its list, a check box state other
// than 0 and 1): the Windows controls refuse it as an invalid property value.
[[noreturn]] void refuseValue() { throw AppError(ErrorNumber::InvalidPropertyValue); }

struct PageEntry {
    int selectorTop;
    const char16_t* selectorCaption;
    const char16_t* pageCaption;
};

// The index here is also the index into Frame1 and Option1, so these rows must keep the order in
// which the constructor lists the pages.
const PageEntry kPages[6] = {
    {45, u"運賃データと　放送用データ", u"運賃データと放送用データ"},
    {900, u"パネルと整理券番号表示", u"パネルと整理券番号表示"},
    {1740, u"デジタル部品と情報用数字", u"デジタル部品と情報用数字"},
    {2580, u"停名の設定", u"停名の設定"},
    {3420, u"サウンド", u"サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）"},
    {4260, u"　　整理券　　　プレビュー", u"整理券プレビュー"},
};

// lastNumber is what position 24 bears. With a word in the first position, counting on from 1 ends
// at 23, while counting on from 2 ends at 24.
struct NumberingMode {
    const char16_t* prefix;
    int lastNumber;
};

// The position here becomes the list index, and a list setting is stored as its index. Reordering
// the rows would change the meaning of choices already saved.
const NumberingMode kNumberingModes[12] = {
    {u"1,2,3...", 24},           {u"0,1,2...", 23},           {u"「なし」、1,2...", 23},
    {u"「なし」、2,3...", 24},   {u"「無券」、1,2...", 23},   {u"「無券」、2,3...", 24},
    {u"「券なし」、1,2...", 23}, {u"「券なし」、2,3...", 24}, {u"「券無し」、1,2...", 23},
    {u"「券無し」、2,3...", 24}, {u"(無地)、1,2...", 23},     {u"(無地)、2,3...", 24},
};

// Each setting's control, by its object name without "frmOption.", in the order of the
// settings.
constexpr const char* kControlNames[kSettingCount] = {
    "Text2_0",
    "Text2_1",
    "Check1",
    "Command5_0",
    "Command5_1",
    "Command5_2",
    "Combo2",
    "Check2",
    "Option3_0",
    "Option3_1",
    "Option3_7",
    "Option3_6",
    "Option3_3",
    "Option3_2",
    "Option3_4",
    "Option3_5",
    "txtSelectPanel_0",
    "txtSelectPanel_1",
    "txtSelectPanel_2",
    "Command8_0",
    "Command8_1",
    "Command8_2",
    "Check3_0",
    "Combo4_0",
    "Check3_4",
    "Check3_1",
    "Combo4_1",
    "Check3_2",
    "Combo4_2",
    "Check3_3",
    "Combo4_4",
    "Combo4_3",
    "Command9_0",
    "Command9_1",
    "Combo3",
    "Check4",
    "txtSelectSound_0",
    "txtSelectSound_1",
    "Option2_0",
    "Option2_1",
    "Option6_0",
    "Option6_1",
    "txtSelectSound_7",
    "Combo1",
    "txtSelectSound_8",
    "txtSelectSound_9",
    "txtSelectSound_10",
    "Option2_2",
    "Option2_3",
    "Option7_0",
    "Option7_1",
    "txtSelectSound_3",
    "txtSelectSound_4",
    "txtSelectSound_5",
    "txtSelectSound_6",
    "chkUseSeiriPrev",
    "txtSeiriPlgDir",
    "Option4_0",
    "Option4_1",
    "Option4_2",
    "Label10",
};

// The name a text goes by in a message, as its page shows it.
QString textName(Setting setting) {
    switch (setting) {
    case Setting::FareDataDir: return QStringLiteral("運賃データのフォルダー");
    case Setting::BroadcastDataDir: return QStringLiteral("放送用データのフォルダー");
    case Setting::PanelImageOff: return QStringLiteral("OFF のパネル画像");
    case Setting::PanelImageOn1: return QStringLiteral("ON1 のパネル画像");
    case Setting::PanelImageOn2: return QStringLiteral("ON2 のパネル画像");
    case Setting::SoundRouteSet: return QStringLiteral("系統設定時のサウンド");
    case Setting::SoundReset: return QStringLiteral("リセット時のサウンド");
    case Setting::SoundStep: return QStringLiteral("送り・戻し時のサウンド");
    case Setting::SoundStep1: return QStringLiteral("送り・戻し時のサウンド（「1」の場合）");
    case Setting::SoundStep2: return QStringLiteral("送り・戻し時のサウンド（「2」の場合）");
    case Setting::SoundStep3: return QStringLiteral("送り・戻し時のサウンド（「3」の場合）");
    case Setting::SoundPre: return QStringLiteral("放送前のサウンド");
    case Setting::SoundPre1: return QStringLiteral("放送前のサウンド（「1」の場合）");
    case Setting::SoundPre2: return QStringLiteral("放送前のサウンド（「2」の場合）");
    case Setting::SoundPre3: return QStringLiteral("放送前のサウンド（「3」の場合）");
    case Setting::SeirikenPluginPath: return QStringLiteral("整理券プラグイン");
    case Setting::FixedDate: return QStringLiteral("固定する日付");
    default: return settingName(setting);
    }
}

// What keeps a text out of the settings file, which stores texts in code page 932 behind a
// 16-bit byte count; empty when it can be stored as it is. Without this a character the code
// page lacks would be saved as "?" and a longer text would fail the save at the quit.
QString storeRefusal(Setting setting, const QString& text) {
    const QString name = textName(setting);
    const qsizetype at = cp932::unencodableAt(text);
    if (at >= 0) {
        // A character beyond U+FFFF takes two UTF-16 units, which are joined so the message shows
        // the whole character and its code: D83D and DE00 give U+1F600. An unpaired surrogate is
        // reported by its own value.
        const char32_t code = text.at(at).isHighSurrogate() && at + 1 < text.size() &&
                                      text.at(at + 1).isLowSurrogate()
                                  ? QChar::surrogateToUcs4(text.at(at), text.at(at + 1))
                                  : text.at(at).unicode();
        const QString shown = QString::fromUcs4(&code, 1);
        return QStringLiteral(
                   "「%1」に、設定ファイルに保存できない文字「%2」（U+%3）があります。\r\n"
                   "この文字を使わない名前にしてください。")
            .arg(name, shown,
                 QStringLiteral("%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper());
    }
    // The limit counts encoded bytes, not characters. A kanji takes two, so 32,767 of them (65,534
    // bytes) pass and 32,768 (65,536 bytes) are refused.
    const qsizetype bytes = cp932::encode(text).size();
    if (bytes > 65535)
        return QStringLiteral(
                   "「%1」が長すぎます（%2 バイト）。\r\n"
                   "設定ファイルに保存できるのは 65535 バイトまでです。")
            .arg(name)
            .arg(bytes);
    return {};
}

}  // namespace

// The order matters: the pages and selectors must exist before their controls are looked up by
// name, and Form_Load comes last because it writes through that lookup. The store must outlive the
// dialog, whose pages refer to its custom-colour table.
frmOption::frmOption(SettingsStore& store, QWidget* parent)
    // A tool window stays out of the task bar.
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_store(store),
      m_host(&g_noHost) {
    setObjectName(QStringLiteral("frmOption"));
    setWindowTitle(QStringLiteral("オプション"));
    setFixedSize(twipsToPixels(9570), twipsToPixels(5610));
    QPalette background = palette();
    background.setColor(QPalette::Window, bgrToColor(0x00C0C0C0));
    // On the grey face a disabled caption must stay readable and yet plainly differ from an
    // enabled one: dark grey text, and boxes shaded to the face.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        background.setColor(QPalette::Disabled, role, QColor(96, 96, 96));
    background.setColor(QPalette::Disabled, QPalette::Base, bgrToColor(0x00C0C0C0));
    setPalette(background);
    setFont(fontfaces::pGothic(9));

    CustomColors& customColors = store.customColors();
    folderPage = new DataFolderPage(this);
    panelPage = new PanelNumberPage(this, customColors);
    digitPage = new DigitPage(this, customColors);
    chimeiPage = new ChimeiPage(this, customColors);
    soundPage = new SoundPage(this);
    previewPage = new PreviewPage(this);
    Frame1 = {folderPage, panelPage, digitPage, chimeiPage, soundPage, previewPage};
    for (int i = 0; i < 6; ++i) {
        QGroupBox* page = Frame1[size_t(i)];
        page->setTitle(QString::fromUtf16(kPages[i].pageCaption));
        setUp(page, "Frame1", i, {1455, 75, 8000, 5000});
        GraphicalOptionButton* selector =
            graphicalOption(this, "Option1", i, QString::fromUtf16(kPages[i].selectorCaption),
                            {90, kPages[i].selectorTop, 1250, 833});
        Option1[size_t(i)] = selector;
        // A change of page toggles two selectors, the one going off and the one coming on; only
        // the latter may choose the page.
        connect(selector, &GraphicalOptionButton::toggled, this, [this, i](bool on) {
            if (on) onOption1Click(i);
        });
    }
    Command4 = button(this, "Command4", kNoIndex, QStringLiteral("OK"), {7995, 5145, 1380, 375});
    connect(Command4, &QPushButton::clicked, this, &frmOption::onCommand4Click);
    // These handlers read m_host at the click, not at the connection, so a host set later is still
    // the one called.
    connect(folderPage, &DataFolderPage::openFolderRequested, this,
            [this](const QString& path) { m_host->openFolder(path); });
    connect(previewPage->Command1, &QPushButton::clicked, this, [this] { m_host->choosePlugin(); });

    for (int i = 0; i < kSettingCount; ++i)
        m_controls[size_t(i)] =
            findChild<QWidget*>(QStringLiteral("frmOption.") + QLatin1String(kControlNames[i]));

    // The selectors are already connected, so this runs onOption1Click(0), which hides the other
    // five pages.
    Option1[0]->setChecked(true);
    Form_Load();
}

frmOption::~frmOption() = default;

// The dialog does not own the host: the caller keeps it alive, or passes null to return to the
// default one.
void frmOption::setHost(OptionsHost* host) { m_host = host ? host : &g_noHost; }

// The lists must be filled before takeSettings, because write refuses an index at or beyond the
// entry count and would reject stored choices in an empty list. A list's index is its number minus
// one, so cell 24 is index 23.
void frmOption::Form_Load() {
    digitPage->M_Degit1->setDegitSize(0);
    for (int n = 1; n <= 24; ++n)
        for (int i = 0; i < 4; ++i) digitPage->Combo4[size_t(i)]->addItem(QString::number(n));
    for (int n = 1; n <= 150; ++n) {
        soundPage->Combo1->addItem(QString::number(n));
        digitPage->Combo4[4]->addItem(QString::number(n));
    }
    AddComboItem();
    takeSettings();
}

// Overwrites every control, so edits not yet confirmed with OK are lost. A refused value throws,
// leaving the settings after it unwritten.
void frmOption::takeSettings() {
    // In the settings' order, so an option group ends as the store holds it, also with none
    // selected.
    for (int i = 0; i < kSettingCount; ++i) write(Setting(i), m_store.read(Setting(i)));
    digitPage->showPreviewColors();
}

void frmOption::AddComboItem() {
    QComboBox* combo = panelPage->Combo2;
    for (size_t i = 0; i < std::size(kNumberingModes); ++i) {
        QString entry = QString::fromUtf16(kNumberingModes[i].prefix) + u' ' +
                        QString::number(kNumberingModes[i].lastNumber);
        // The first entry thus reads "1,2,3... 24 （既定の表示）".
        if (i == 0) entry += QStringLiteral(" （既定の表示）");
        combo->addItem(entry);
    }
    combo->setCurrentIndex(0);
}

// The static casts are unchecked, so a setting's kind and the control its name leads to must be
// changed together.
SettingValue frmOption::read(Setting setting) const {
    QWidget* w = control(setting);
    switch (kindOf(setting)) {
    // A set check box gives 1 but a set option gives −1, so the two kinds cannot share a case.
    case SettingKind::Check: return int16_t(static_cast<QAbstractButton*>(w)->isChecked() ? 1 : 0);
    case SettingKind::Option:
        return int16_t(static_cast<QAbstractButton*>(w)->isChecked() ? -1 : 0);
    case SettingKind::List: return int16_t(static_cast<QComboBox*>(w)->currentIndex());
    case SettingKind::Color: return static_cast<ColorButton*>(w)->color();
    case SettingKind::Text: break;
    }
    // A text sits in a line edit or a label; whatever is not a line edit is taken to be a label.
    if (auto* box = qobject_cast<QLineEdit*>(w)) return box->text();
    return static_cast<QLabel*>(w)->text();
}

void frmOption::write(Setting setting, const SettingValue& value) {
    const SettingKind kind = kindOf(setting);
    // Tested first so that each std::get below finds its type. A wrong kind is a caller's mistake
    // and raises invalid_argument; a value out of range raises the AppError instead.
    if (!holdsKind(value, kind))
        throw std::invalid_argument("a value of another kind for " +
                                    settingName(setting).toStdString());
    QWidget* w = control(setting);
    switch (kind) {
    case SettingKind::Check: {
        const int16_t state = std::get<int16_t>(value);
        if (state != 0 && state != 1) refuseValue();
        static_cast<QAbstractButton*>(w)->setChecked(state == 1);
        return;
    }
    case SettingKind::Option:
        // Any nonzero value selects an option, whereas a check box accepts only 0 and 1.
        setOptionState(static_cast<QAbstractButton*>(w), std::get<int16_t>(value) != 0);
        return;
    case SettingKind::List: {
        auto* combo = static_cast<QComboBox*>(w);
        const int16_t index = std::get<int16_t>(value);
        // −1 is accepted and means no selection, so a list of 24 entries takes −1 to 23.
        if (index < -1 || index >= combo->count()) refuseValue();
        combo->setCurrentIndex(index);
        return;
    }
    case SettingKind::Color:
        static_cast<ColorButton*>(w)->setColor(std::get<int32_t>(value));
        return;
    case SettingKind::Text: break;
    }
    if (auto* box = qobject_cast<QLineEdit*>(w))
        box->setText(std::get<QString>(value));
    else
        static_cast<QLabel*>(w)->setText(std::get<QString>(value));
}

void frmOption::showPluginComment(const QString& comment, const QStringList& warnings) {
    previewPage->showPluginNotes(comment, warnings);
}

void frmOption::showPluginProperties(const QStringList& lines) {
    previewPage->List1->clear();
    previewPage->List1->addItems(lines);
}

void frmOption::onOption1Click(int index) {
    for (int i = 0; i < 6; ++i) Frame1[size_t(i)]->setVisible(i == index);
}

void frmOption::onCommand4Click() {
    // Every text is tested before anything is written, so a refusal leaves the stored settings as
    // they were.
    if (!acceptTexts()) return;
    // In the settings' order, as the copy was taken: each option group ends as shown.
    for (int i = 0; i < kSettingCount; ++i) m_store.write(Setting(i), read(Setting(i)));
    // The host is told only once all settings are written, so it finds the complete new set in the
    // store.
    m_host->SetProp();
    hide();
}

bool frmOption::acceptTexts() {
    for (int i = 0; i < kSettingCount; ++i) {
        const Setting setting = Setting(i);
        if (kindOf(setting) != SettingKind::Text) continue;
        const QString refusal = storeRefusal(setting, std::get<QString>(read(setting)));
        if (refusal.isEmpty()) continue;
        QWidget* box = control(setting);
        // The refused text may be on a hidden page. Checking that page's selector shows it, so the
        // user sees the box and it can take the focus.
        for (int page = 0; page < 6; ++page)
            if (Frame1[size_t(page)]->isAncestorOf(box)) Option1[size_t(page)]->setChecked(true);
        MsgBox(this, refusal, MsgButtons::OK, MsgIcon::Exclamation);
        box->setFocus();
        return false;
    }
    return true;
}

// A close request is ignored, which leaves OK, with its text check, as the user's way out.
void frmOption::closeEvent(QCloseEvent* event) { event->ignore(); }

// Escape calls reject, which in QDialog would hide the window without storing the edits; the empty
// body keeps it open.
void frmOption::reject() {}
