#pragma once
// The options dialog, a view of the settings store: built when 設定... is first pressed and
// kept until the program ends, so it keeps the page last chosen between showings. Its
// controls are a copy of the store's settings, taken afresh before each showing; OK writes the
// copy into the store and has the host apply it (SetProp), and nothing else changes the store,
// so what is not confirmed leaves it as it was. Six pages, chosen by a column of buttons, lie
// on top of each other; the dialog has no cancel and cannot be closed otherwise. OK refuses a
// text the settings file could not store as it is (a character code page 932 lacks, more than
// 65535 bytes) and keeps the dialog open. What it does to other windows goes through its host.
#include "settings/setting.h"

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
class SettingsStore;
class SoundPage;

class frmOption final : public QDialog {
    Q_OBJECT
public:
    // Its controls start as the store's settings; the colour chooser keeps its custom colours
    // in the store's table, for every colour button.
    explicit frmOption(SettingsStore& store, QWidget* parent = nullptr);
    ~frmOption() override;

    // Not owned; nullptr: a host that does nothing.
    void setHost(OptionsHost* host);

    // Every control from the store, as a user would set it, so the dependent frames follow.
    void takeSettings();
    // The copy: a setting's control state in its stored form, and a control set as a user
    // would, so its handlers run. An option written 0 is left unselected, and its group may
    // then have none selected. A value the control cannot take raises AppError 380 and leaves
    // the control as it was; a value of another kind is a mistake of the caller's
    // (std::invalid_argument).
    SettingValue read(Setting setting) const;
    void write(Setting setting, const SettingValue& value);
    // The control that shows a setting.
    QWidget* control(Setting setting) const { return m_controls[size_t(setting)]; }

    // A ticket plug-in taken on: its notes (its comment, and under it what may keep its
    // tickets from printing as meant) and its property lines on the preview page.
    void showPluginComment(const QString& comment, const QStringList& warnings = {});
    void showPluginProperties(const QStringList& lines);

    // The twelve numbering modes into Combo2, the first selected.
    void AddComboItem();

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

    // Controls, by the names the end-to-end scripts know them by (their object names are
    // "frmOption." and this name, with "_index" for an element of a set).
    std::array<GraphicalOptionButton*, 6> Option1{};  // page selectors
    std::array<QGroupBox*, 6> Frame1{};               // the pages, the same objects as below
    QPushButton* Command4 = nullptr;                  // OK
    DataFolderPage* folderPage = nullptr;             // Frame1(0)
    PanelNumberPage* panelPage = nullptr;             // Frame1(1)
    DigitPage* digitPage = nullptr;                   // Frame1(2)
    ChimeiPage* chimeiPage = nullptr;                 // Frame1(3)
    SoundPage* soundPage = nullptr;                   // Frame1(4)
    PreviewPage* previewPage = nullptr;               // Frame1(5)

    SettingsStore& m_store;
    OptionsHost* m_host;
    std::array<QWidget*, kSettingCount> m_controls{};
};
