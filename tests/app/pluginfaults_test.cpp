// A ticket plug-in that goes bad while the program runs: chosen and drawn, then its file is
// spoiled. The next ticket is left blank, what the options dialog lists about the plug-in
// stays as the last good reading had it, no box opens until the driver chooses the plug-in
// again (the preview's tooltip tells why it is blank), and a start with the spoiled plug-in in
// the settings file passes over it in silence.
#include "app/program.h"

#include "fare/panelstate.h"
#include "options/frmoption.h"
#include "panel/frmctl.h"
#include "panel/keypadframe.h"
#include "preview/ticketplugin.h"
#include "settings/settingsfile.h"
#include "support/optionscontrols.h"
#include "support/panelcontrols.h"
#include "support/scripteddialogs.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <ostream>

namespace {

const QString kSamples = QStringLiteral(FB24_SAMPLES_DIR);

bool allWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != QColor(Qt::white).rgb()) return false;
    return true;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void overwrite(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

struct Spoiling {
    const char* name;
    // Spoils the plug-in at `plugin`, whose emblem picture lies beside it at `emblem`.
    std::function<void(const QString& plugin, const QString& emblem)> spoil;
};
void PrintTo(const Spoiling& c, std::ostream* os) { *os << c.name; }

class SpoiledPlugin : public ::testing::TestWithParam<Spoiling> {
protected:
    void SetUp() override {
        panelState() = PanelState{};
        // The sample plug-in with an emblem picture of its own, so that the picture too can go.
        QByteArray json = readAll(kSamples + QStringLiteral("/plugins/seiriken-barcode.4SP"));
        ASSERT_FALSE(json.isEmpty());
        const QByteArray lastItem = R"("align": "center" })";
        ASSERT_TRUE(json.contains(lastItem));
        json.replace(lastItem, lastItem + R"(,
    { "type": "picture", "box": [190, 32, 24, 24], "file": "emblem.png" })");
        QImage emblem(8, 8, QImage::Format_RGB32);
        emblem.fill(Qt::darkGreen);
        ASSERT_TRUE(emblem.save(emblemPath()));
        overwrite(pluginPath(), json);
        startProgram();
    }
    void TearDown() override {
        program.reset();
        panelState() = PanelState{};
    }

    QString pluginPath() const { return dir.filePath(QStringLiteral("ticket.4SP")); }
    QString emblemPath() const { return dir.filePath(QStringLiteral("emblem.png")); }
    void startProgram() {
        program = std::make_unique<Program>(
            std::make_unique<SettingsFile>(dir.filePath(QStringLiteral("FB24.in4"))));
        program->start();
        panel().pauser = [](int) {};
    }
    frmCtl& panel() { return program->panel(); }
    OptionsControls page() { return controls(program->options()); }
    // The dialog's OK: what the dialog shows goes into the settings store.
    void confirm() { page().Command4->click(); }
    void setRoute8() {
        program->store().write(Setting::FareDataDir, kSamples);
        for (int key : {10, 8, 11, 1})
            controls(panel()).keypadFrame->CommandButton1[size_t(key)]->click();
        controls(panel()).Command1[1]->click();
    }
    QStringList properties() {
        QStringList lines;
        for (int i = 0; i < page().List1->count(); ++i) lines << page().List1->item(i)->text();
        return lines;
    }
    QStringList companies() {
        QStringList names;
        for (int i = 0; i < controls(panel()).Combo1->count(); ++i)
            names << controls(panel()).Combo1->itemText(i);
        return names;
    }

    QTemporaryDir dir;
    ScopedDialogs dialogs;
    std::unique_ptr<Program> program;
};

TEST_P(SpoiledPlugin, LeavesTheTicketBlankAndTheListingsAsTheyWere) {
    page().chkUseSeiriPrev->setChecked(true);
    dialogs.dialogs.fileAnswers = {pluginPath()};
    page().Command1->click();
    ASSERT_TRUE(dialogs.dialogs.messages.empty());
    confirm();
    setRoute8();
    ASSERT_TRUE(dialogs.dialogs.messages.empty());
    ASSERT_FALSE(allWhite(panel().previewImage()));
    const QStringList listed = properties();
    const QString comment = page().txtPlginComment->toPlainText();
    const QStringList names = companies();
    ASSERT_EQ(names.size(), 2);
    EXPECT_TRUE(controls(panel()).picSeirikenPrev->toolTip().isEmpty());

    GetParam().spoil(pluginPath(), emblemPath());
    controls(panel()).Command2[1]->click();
    EXPECT_TRUE(allWhite(panel().previewImage()));
    // Its author learns why from the preview itself.
    QString reason;
    EXPECT_FALSE(TicketPlugin::load(pluginPath(), &reason));
    EXPECT_EQ(controls(panel()).picSeirikenPrev->toolTip(),
              QStringLiteral("整理券プラグインを読めません: ") + reason);
    EXPECT_EQ(panelState().CurrentRow, 1);  // the board stepped as ever
    EXPECT_EQ(properties(), listed);
    EXPECT_EQ(page().txtPlginComment->toPlainText(), comment);
    EXPECT_EQ(companies(), names);
    EXPECT_TRUE(dialogs.dialogs.messages.empty());

    // Chosen again, it is refused as any file that is no plug-in.
    dialogs.dialogs.fileAnswers = {pluginPath()};
    page().Command1->click();
    ASSERT_EQ(dialogs.dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.dialogs.messages[0].text,
              QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"));
    EXPECT_EQ(dialogs.dialogs.messages[0].caption, QStringLiteral("プラグインロードエラー"));
    EXPECT_EQ(page().txtSeiriPlgDir->text(), pluginPath());
    EXPECT_EQ(properties(), listed);
    EXPECT_TRUE(companies().isEmpty());

    // The settings file keeps its path; the next start loads it without a word.
    dialogs.dialogs.messageAnswers.push_back(MsgAnswer::Yes);
    panel().close();
    program.reset();
    dialogs.dialogs.messages.clear();
    startProgram();
    EXPECT_TRUE(dialogs.dialogs.messages.empty());
    EXPECT_EQ(page().txtSeiriPlgDir->text(), pluginPath());
    EXPECT_TRUE(companies().isEmpty());
    setRoute8();
    EXPECT_TRUE(dialogs.dialogs.messages.empty());
    EXPECT_TRUE(allWhite(panel().previewImage()));
    EXPECT_FALSE(controls(panel()).picSeirikenPrev->toolTip().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpoiledPlugin,
    ::testing::Values(
        // As an editor's save that was cut off leaves it.
        Spoiling{"cut_in_half",
                 [](const QString& plugin, const QString&) {
                     const QByteArray bytes = readAll(plugin);
                     overwrite(plugin, bytes.left(bytes.size() / 2));
                 }},
        Spoiling{"emptied",
                 [](const QString& plugin, const QString&) { overwrite(plugin, QByteArray()); }},
        Spoiling{"binary_bytes",
                 [](const QString& plugin, const QString&) {
                     QByteArray bytes(4096, '\0');
                     for (int i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 131 + 7) % 256);
                     overwrite(plugin, bytes);
                 }},
        // Still JSON of the format, but its layout now lies outside its preview.
        Spoiling{"preview_shrunk",
                 [](const QString& plugin, const QString&) {
                     QByteArray bytes = readAll(plugin);
                     bytes.replace(R"("width": 220)", R"("width": 20)");
                     overwrite(plugin, bytes);
                 }},
        Spoiling{"deleted",
                 [](const QString& plugin, const QString&) { ASSERT_TRUE(QFile::remove(plugin)); }},
        Spoiling{"its_picture_deleted",
                 [](const QString&, const QString& emblem) { ASSERT_TRUE(QFile::remove(emblem)); }},
        Spoiling{
            "its_picture_no_picture",
            [](const QString&, const QString& emblem) { overwrite(emblem, "not a picture\n"); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
