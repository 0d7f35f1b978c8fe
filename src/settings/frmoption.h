#pragma once
// The options dialog. Created hidden at start-up and kept until the program ends, it is also
// where every setting lives: each setting is the state of one of its controls, and the rest of
// the program reads it there by name (SettingsSource). Six pages, chosen by a column of
// buttons, lie on top of each other; OK applies the appearance settings and hides the dialog,
// which has no cancel and cannot be closed otherwise. OK refuses a text the settings file could
// not store as it is (a character code page 932 lacks, more than 65535 bytes) and keeps the
// dialog open. What it does to other windows goes
// through its host.
#include "settings/optioninfo.h"
#include "settings/settingsrecords.h"
#include "settings/settingssource.h"

#include <QDialog>
#include <QStringList>

#include <array>

class ChimeiPage;
class DataFolderPage;
class DigitPage;
class GraphicalOptionButton;
class OptionsHost;
class PanelNumberPage;
class PreviewPage;
class QCloseEvent;
class QGroupBox;
class QPushButton;
class SoundPage;

class frmOption final : public QDialog, public SettingsSource {
    Q_OBJECT
public:
    // The colour chooser keeps its custom colours in the table, for every colour button.
    explicit frmOption(CustomColors& customColors, QWidget* parent = nullptr);
    ~frmOption() override;

    // Not owned; nullptr: a host that does nothing.
    void setHost(OptionsHost* host);

    std::array<GraphicalOptionButton*, 6> Option1{};  // page selectors
    std::array<QGroupBox*, 6> Frame1{};               // the pages, the same objects as below
    QPushButton* Command4 = nullptr;                  // OK

    DataFolderPage* folderPage = nullptr;  // Frame1(0)
    PanelNumberPage* panelPage = nullptr;  // Frame1(1)
    DigitPage* digitPage = nullptr;        // Frame1(2)
    ChimeiPage* chimeiPage = nullptr;      // Frame1(3)
    SoundPage* soundPage = nullptr;        // Frame1(4)
    PreviewPage* previewPage = nullptr;    // Frame1(5)

    // A setting's control state in its stored form (SettingsSource).
    SettingValue read(Setting setting) const override;
    // Sets the control as a user would, so its handlers run. An option written 0 is left
    // unselected, and its group may then have none selected. A value the control cannot take
    // raises AppError 380 and leaves the control as it was; a value of another kind is a
    // mistake of the caller's (std::invalid_argument).
    void write(Setting setting, const SettingValue& value);
    QWidget* control(Setting setting) const { return m_controls[size_t(setting)]; }
    // A ticket plug-in taken on: its notes (its comment, and under it what may keep its
    // tickets from printing as meant) and its property lines on the preview page.
    void showPluginComment(const QString& comment, const QStringList& warnings = {});
    void showPluginProperties(const QStringList& lines);

    // The twelve numbering modes into Combo2, the first selected.
    void AddComboItem();
    OptionInfo GetOptionInfo() const;
    // Every field into its control, with the backlight re-applied after the panel settings,
    // the preview cell coloured after the digit colours, and the plug-in described last.
    // Stops at the first value a control refuses (AppError 380); what was set stays.
    void SetOptionInfo(const OptionInfo& info);
    void SetProp();
    int32_t SetPlgin(const QString& strFileName);

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Form_Load();
    void onOption1Click(int index);
    void onCommand4Click();
    // Every text as the settings file can store it; otherwise the first that cannot be is
    // shown with why, on its page, and false.
    bool acceptTexts();

    OptionsHost* m_host;
    std::array<QWidget*, kSettingCount> m_controls{};
};
