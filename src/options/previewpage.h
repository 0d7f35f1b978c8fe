#pragma once
// Options page 5: the ticket preview switch, the ticket plug-in with its properties and notes,
// and the date printed on the ticket: today's at each print, the day of the route setting, or
// a fixed day chosen here. The plug-in frame and the date frame are hidden while the preview
// is off; their values stay.
#include <QGroupBox>
#include <QStringList>

#include <array>

class OptionButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class PreviewPage final : public QGroupBox {
    Q_OBJECT
public:
    explicit PreviewPage(QWidget* parent = nullptr);

    // The plug-in's comment in txtPlginComment, followed by each warning about its tickets
    // (a barcode's quiet zone, a missing face) on a line of its own, marked 注意.
    void showPluginNotes(const QString& comment, const QStringList& warnings);

private:
    // The dialog sets and reads its pages' controls as its own.
    friend class frmOption;

    QCheckBox* chkUseSeiriPrev = nullptr;  // UseSeirikenPreview
    QGroupBox* Frame10 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtSeiriPlgDir = nullptr;  // SeirikenPluginPath
    QPushButton* Command1 = nullptr;      // chooses a plug-in (the host does it)
    QPushButton* Command11 = nullptr;     // clears the plug-in
    QLabel* Label11 = nullptr;
    QListWidget* List1 = nullptr;  // the plug-in's properties
    QLabel* Label13 = nullptr;
    QPlainTextEdit* txtPlginComment = nullptr;  // the plug-in's notes
    QGroupBox* Frame7 = nullptr;
    std::array<OptionButton*, 3> Option4{};  // date: each print, route setting, fixed
    QLabel* Label14 = nullptr;
    QLabel* Label10 = nullptr;        // FixedDate, yyyy/mm/dd
    QPushButton* Command7 = nullptr;  // chooses the fixed date

    void onChkUseSeiriPrevClick();
    void onCommand11Click();
    void onCommand7Click();
};
