#include "app/program.h"

#include "board/form1.h"
#include "fare/panelstate.h"
#include "options/frmoption.h"
#include "options/optionshost.h"
#include "panel/frmctl.h"
#include "panel/keypadframe.h"
#include "preview/plugincalls.h"
#include "preview/ticketplugin.h"
#include "preview/ticketpreviewview.h"
#include "settings/setting.h"
#include "support/boardcontrols.h"
#include "support/optionscontrols.h"
#include "support/panelcontrols.h"
#include "support/scratchsettings.h"
#include "support/scripteddialogs.h"
#include "widgets/digit/mdegit.h"
#include "widgets/stopname/chimeictl_b.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

namespace {

const QString kSamplesDir = QStringLiteral(FB24_SAMPLES_DIR);

TEST(Program, StartUpPlacesAndDressesTheWindows) {
    ScopedDialogs dialogs;
    ScratchSettings scratch;
    Program program{scratch.file()};
    program.start();
    Form1& board = program.board();
    frmCtl& panel = program.panel();
    EXPECT_EQ(board.pos(), QPoint(0, 0));
    const QRect screen = panel.screen()->geometry();
    EXPECT_EQ(panel.frameGeometry().bottomRight(), screen.bottomRight());
    EXPECT_TRUE(board.isVisible());
    EXPECT_TRUE(panel.isVisible());
    EXPECT_FALSE(program.hasOptions());  // built at the first 設定...
    // The model's defaults went through the options dialog's apply step.
    EXPECT_EQ(controls(board).lblSeiriNum[1]->text(), QStringLiteral("１"));
    EXPECT_EQ(controls(board).lblSeiriNum[24]->text(), QStringLiteral("２４"));
    EXPECT_TRUE(controls(board).lblSeiriNum[24]->isVisibleTo(&board));
    EXPECT_EQ(controls(board).ChimeiCtl->ForeColor(), 0x0000FFFF);
    EXPECT_EQ(controls(board).Degit[1]->BackColor(), 0x00808080);
    EXPECT_EQ(board.picture(), board.builtInFace(0));
    EXPECT_TRUE(board.windowTitle().startsWith(QStringLiteral("トゥルミナ - 型番:")));
}

// Shown without a place of its own, the panel would be placed by a window manager, whose
// late report of that place could stay Qt's idea of where the panel is after the panel had
// moved on: the quit would store a place where it never stood.
TEST(Program, ThePanelStandsAtItsCornerWhenItIsFirstShown) {
    struct FirstShow : QObject {
        bool seen = false;
        bool placed = false;
        QPoint place;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Show && !seen) {
                const auto* w = static_cast<QWidget*>(watched);
                seen = true;
                placed = w->testAttribute(Qt::WA_Moved);
                place = w->pos();
            }
            return false;
        }
    } firstShow;
    ScopedDialogs dialogs;
    ScratchSettings scratch;
    Program program{scratch.file()};
    frmCtl& panel = program.panel();
    panel.installEventFilter(&firstShow);
    program.start();
    ASSERT_TRUE(firstShow.seen);
    EXPECT_TRUE(firstShow.placed);
    const QRect screen = panel.screen()->geometry();
    EXPECT_EQ(firstShow.place,
              QPoint(screen.right() + 1 - panel.width(), screen.bottom() + 1 - panel.height()));
}

// A settings file may leave both panel options unselected; only 個別に設定する chosen lets a
// mode show its user picture, so the board then shows its built-in face.
TEST(Program, WithNeitherPanelOptionTheBoardShowsItsBuiltInFace) {
    ScopedDialogs dialogs;
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("user.bmp"));
    QImage user(40, 30, QImage::Format_RGB32);
    user.fill(Qt::red);
    ASSERT_TRUE(user.save(picture, "BMP"));
    ScratchSettings scratch;
    Program program{scratch.file()};
    program.start();
    frmOption& options = program.options();
    options.write(Setting::PanelOffUser, int16_t(-1));
    options.write(Setting::PanelImageOff, picture);
    struct Case {
        int16_t automatic, individual;
        bool userShown;
    };
    for (const Case c : {Case{0, -1, true}, Case{0, 0, false}, Case{-1, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.automatic) + " " + std::to_string(c.individual));
        options.write(Setting::PanelIndividual, c.individual);
        options.write(Setting::PanelAuto, c.automatic);
        controls(options).Command4->click();
        EXPECT_EQ(program.board().picture() == program.board().builtInFace(0), !c.userShown);
        EXPECT_EQ(program.board().picture().size(),
                  c.userShown ? user.size() : program.board().builtInFace(0).size());
    }
}

// The board shows what the store holds: an edit left in the dialog without its OK takes no part
// in a route setting or a step, and after OK it does.
TEST(Program, StepsReadTheStoreNotTheDialog) {
    ScopedDialogs dialogs;
    ScratchSettings scratch;
    Program program{scratch.file()};
    program.start();
    panelState() = PanelState{};
    program.panel().pauser = [](int) {};
    program.store().write(Setting::FareDataDir, kSamplesDir);
    frmOption& options = program.options();
    options.write(Setting::InfoRouteNum, int16_t(1));  // the route number in cell 24
    options.write(Setting::InfoRouteNumCell, int16_t(23));
    for (int key : {10, 8, 11, 1})
        controls(program.panel()).keypadFrame->CommandButton1[size_t(key)]->click();
    controls(program.panel()).Command1[1]->click();
    controls(program.panel()).Command2[1]->click();
    ASSERT_EQ(panelState().CurrentRow, 1);
    const DigitValue fare = controls(program.board()).Degit[24]->Value();
    EXPECT_NE(fare, DigitValue(QStringLiteral("8")));

    options.write(Setting::FareDataDir, kSamplesDir);
    controls(options).Command4->click();
    controls(program.panel()).Command2[1]->click();
    EXPECT_EQ(controls(program.board()).Degit[24]->Value(), DigitValue(QStringLiteral("8")));
    panelState() = PanelState{};
}

TEST(Program, TheOptionsDialogStaysUsableWhileBoardAndPanelAreLocked) {
    ScopedDialogs dialogs;
    ScratchSettings scratch;
    Program program{scratch.file()};
    program.start();
    bool usable = false;
    bool othersLocked = false;
    program.setOptionsRunner([&](frmOption& dialog) {
        usable = dialog.isEnabled();
        othersLocked = !program.board().isEnabled() && !program.panel().isEnabled();
    });
    program.panel().Command4_Click();
    EXPECT_TRUE(othersLocked);
    EXPECT_TRUE(usable);
}

}  // namespace

namespace {

const QString kSamples = QStringLiteral(FB24_SAMPLES_DIR);

class Preview : public ::testing::Test {
protected:
    void SetUp() override {
        program.start();
        page().chkUseSeiriPrev->setChecked(true);  // the plug-in frame is usable only then
    }
    frmOption& options() { return program.options(); }
    frmCtl& panel() { return program.panel(); }
    OptionsControls page() { return controls(options()); }

    ScopedDialogs dialogs;
    ScratchSettings scratch;
    Program program{scratch.file()};
};

TEST_F(Preview, ChoosingAPluginListsItsPropertiesAndCompanies) {
    const QString plugin = kSamples + QStringLiteral("/plugins/seiriken-barcode.4SP");
    dialogs.dialogs.fileAnswers = {plugin, plugin};
    page().Command1->click();
    EXPECT_TRUE(dialogs.dialogs.messages.empty());
    ASSERT_EQ(dialogs.dialogs.fileTitles.size(), 1u);
    EXPECT_EQ(dialogs.dialogs.fileTitles.back(), QStringLiteral("プラグインの選択"));
    EXPECT_EQ(dialogs.dialogs.fileFilters.back(), QStringLiteral("整理券プラグイン(*.4SP)"));
    EXPECT_EQ(page().txtSeiriPlgDir->text(), plugin);
    EXPECT_EQ(page().List1->count(), 10);
    EXPECT_FALSE(page().txtPlginComment->toPlainText().isEmpty());
    const int companies = controls(panel()).Combo1->count();
    EXPECT_GE(companies, 2);
    EXPECT_EQ(controls(panel()).Combo1->currentIndex(),
              -1);  // none chosen until the driver picks one
    PlgInfo info;
    ASSERT_EQ(ZR4_GetPlgInfo(plugin, info), 1);
    EXPECT_EQ(controls(panel()).picSeirikenPrev->size(),
              QSize(info.PreviewWidth, info.PreviewHeight));
    page().Command1->click();  // the same again: no company twice
    EXPECT_EQ(controls(panel()).Combo1->count(), companies);
}

TEST_F(Preview, AFileThatIsNoPluginIsRefusedAndClearsTheCompanies) {
    dialogs.dialogs.fileAnswers = {kSamples + QStringLiteral("/plugins/seiriken-barcode.4SP")};
    page().Command1->click();
    const QString before = page().txtSeiriPlgDir->text();
    const int lines = page().List1->count();
    page().Command1->click();  // cancelled: an empty path
    ASSERT_EQ(dialogs.dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.dialogs.messages[0].text,
              QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"));
    EXPECT_EQ(dialogs.dialogs.messages[0].caption, QStringLiteral("プラグインロードエラー"));
    EXPECT_EQ(dialogs.dialogs.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(page().txtSeiriPlgDir->text(), before);
    EXPECT_EQ(page().List1->count(), lines);
    EXPECT_EQ(controls(panel()).Combo1->count(), 0);
}

TEST_F(Preview, SimplePluginHasSixLinesAndNoCompanies) {
    EXPECT_EQ(
        program.optionsHost().SetPlgin(kSamples + QStringLiteral("/plugins/seiriken-simple.4SP")),
        1);
    EXPECT_EQ(page().List1->count(), 6);
    EXPECT_EQ(page().List1->item(5)->text(), QStringLiteral("社名切り替え:---> 不可"));
    EXPECT_EQ(controls(panel()).Combo1->count(), 0);
    EXPECT_EQ(program.optionsHost().SetPlgin(QString()), 0);
    EXPECT_EQ(page().List1->count(), 6);
}

bool allWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != QColor(Qt::white).rgb()) return false;
    return true;
}

TEST_F(Preview, TheFareDisplayDrawsTheTicketOnlyWhenTheSwitchIsOn) {
    const QString plugin = kSamples + QStringLiteral("/plugins/seiriken-simple.4SP");
    program.store().write(Setting::SeirikenPluginPath, plugin);
    program.optionsHost().SetPlgin(plugin);
    TicketRequest ticket;
    ticket.pluginPath = plugin;
    ticket.stopName = QStringLiteral("市民病院前");
    ticket.ticketNo = 12;
    panel().showTicket(&ticket);
    EXPECT_FALSE(allWhite(panel().previewImage()));
    panel().showTicket(nullptr);
    EXPECT_TRUE(allWhite(panel().previewImage()));
    panel().MnuHideCopy_Click();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), panel().previewImage().size());
}

// A plug-in larger than the room the unfolded panel has beside its company list is shown
// whole, scaled down; the clipboard gets the ticket as the plug-in draws it.
TEST_F(Preview, ALargeTicketIsShownWholeAndCopiedAtFullSize) {
    QTemporaryDir dir;
    const QString plugin = dir.filePath(QStringLiteral("large.4SP"));
    {
        QFile file(plugin);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"format":"fb24-ticket-plugin","version":1,
            "preview":{"width":320,"height":200},"prints":{"stop":true},
            "layout":[{"type":"rect","box":[0,0,320,200],"line":0,"fill":"#000000"},
                      {"type":"text","box":[0,0,320,200],"text":"{stop}","color":"#FFFFFF"}]})");
    }
    ASSERT_EQ(program.optionsHost().SetPlgin(plugin), 1);
    controls(panel()).Check4->setChecked(true);
    const QRect shown = controls(panel()).picSeirikenPrev->geometry();
    EXPECT_EQ(shown.size(), QSize(188, 118));
    // Within the unfolded panel and above the company list.
    EXPECT_LE(shown.right(), panel().width() - 1);
    EXPECT_LE(shown.bottom(), controls(panel()).Combo1->geometry().top() - 1);

    TicketRequest ticket;
    ticket.pluginPath = plugin;
    ticket.stopName = QStringLiteral("市民病院前");
    panel().showTicket(&ticket);
    EXPECT_EQ(panel().previewImage().size(), QSize(320, 200));
    const QImage onScreen = controls(panel()).picSeirikenPrev->pixmap().toImage();
    EXPECT_EQ(onScreen.size(), QSize(188, 118));
    EXPECT_EQ(QColor(onScreen.pixel(5, 110)), QColor(Qt::black));  // the ticket's corner shows
    panel().MnuHideCopy_Click();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(320, 200));
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              panel().previewImage());
}

TEST_F(Preview, FoldOutWidensThePanelToTheRight) {
    const QPoint corner = panel().pos();
    controls(panel()).Check4->setChecked(true);
    EXPECT_EQ(panel().width(), 594);
    EXPECT_EQ(controls(panel()).Check4->text(), QStringLiteral("<<"));
    EXPECT_EQ(controls(panel()).Check4->toolTip(), QStringLiteral("整理券プレビューを隠します"));
    EXPECT_EQ(panel().pos(), corner);
    controls(panel()).Check4->setChecked(false);
    EXPECT_EQ(panel().width(), 353);
    EXPECT_EQ(controls(panel()).Check4->text(), QStringLiteral(">>"));
    EXPECT_EQ(controls(panel()).Check4->toolTip(), QStringLiteral("整理券プレビューを開きます"));
}

// An author at work: the plug-in chosen shows on the panel at OK, with the route on show; the
// chooser opens again at the plug-in in use.
TEST_F(Preview, AChosenPluginIsDrawnAtOkAndTheChooserOpensAtIt) {
    panelState() = PanelState{};
    panel().pauser = [](int) {};
    // The folder in the store for the route set now, and in the dialog, whose OK below writes
    // what it shows.
    program.store().write(Setting::FareDataDir, kSamples);
    options().write(Setting::FareDataDir, kSamples);
    for (int key : {10, 8, 11, 1})
        controls(panel()).keypadFrame->CommandButton1[size_t(key)]->click();
    controls(panel()).Command1[1]->click();
    ASSERT_TRUE(dialogs.dialogs.messages.empty());
    ASSERT_GT(panelState().RowCount, 0);
    EXPECT_TRUE(allWhite(panel().previewImage()));  // no plug-in yet

    const QString plugin = kSamples + QStringLiteral("/plugins/seiriken-wareki.4SP");
    dialogs.dialogs.fileAnswers = {plugin};
    page().Command1->click();
    ASSERT_TRUE(dialogs.dialogs.messages.empty());
    EXPECT_TRUE(dialogs.dialogs.fileStarts.back().isEmpty());  // the chooser's own place
    page().Command4->click();
    EXPECT_FALSE(allWhite(panel().previewImage()));
    EXPECT_EQ(panelState().CurrentRow, 0);  // drawn, not stepped

    dialogs.dialogs.fileAnswers = {};
    page().Command1->click();  // cancelled
    EXPECT_EQ(dialogs.dialogs.fileStarts.back(), plugin);
    panelState() = PanelState{};
}

// A plug-in that loads but whose barcode another item crowds (72 modules of two pixels, four
// white pixels to the frame): its author reads why under the comment. The samples give no such
// note.
TEST_F(Preview, InkInABarcodesQuietZoneIsNotedUnderTheComment) {
    QTemporaryDir dir;
    const QString plugin = dir.filePath(QStringLiteral("tight.4SP"));
    {
        QFile file(plugin);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"format":"fb24-ticket-plugin","version":1,
            "preview":{"width":154,"height":60},"comment":"試作の整理券です。",
            "barcode":{"count":1,"routeMax":999,"routeMode":"serial","stopFrom":1,"stopTo":99},
            "layout":[{"type":"rect","box":[0,0,154,60],"line":1},
                      {"type":"barcode","box":[5,10,144,40],"symbology":"nw7"}]})");
    }
    ASSERT_EQ(program.optionsHost().SetPlgin(plugin), 1);
    const QStringList lines = page().txtPlginComment->toPlainText().split(u'\n');
    ASSERT_EQ(lines.size(), 4) << lines.join(u'|').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("試作の整理券です。"));
    EXPECT_TRUE(lines[1].isEmpty());
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("注意: layout[1]（nw7）の静止区間")));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("が券の端からはみ出します")));
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral("に layout[0] のインクがあります")));

    for (const char* sample : {"simple", "barcode", "wareki", "thermal"}) {
        const QString path = kSamples + QStringLiteral("/plugins/seiriken-%1.4SP").arg(sample);
        ASSERT_EQ(program.optionsHost().SetPlgin(path), 1) << sample;
        EXPECT_EQ(page().txtPlginComment->toPlainText(), TicketPlugin::load(path)->comment())
            << sample;
    }
}

}  // namespace
