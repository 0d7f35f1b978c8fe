#pragma once
// Options page 0: the folders of the fare data and of the announcement files, each typed or
// chosen, and a button that shows the folder in the file manager.
#include <QGroupBox>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

class DataFolderPage final : public QGroupBox {
    Q_OBJECT
public:
    explicit DataFolderPage(QWidget* parent = nullptr);

    // The folder chooser; empty when cancelled.
    QString GetPathString();

signals:
    // Only for a path that names an existing folder: handing any typed text to the shell's
    // "open" would also start programs and open files.
    void openFolderRequested(const QString& path);

private:
    // The dialog sets and reads its pages' controls as its own.
    friend class frmOption;

    std::array<QLabel*, 2> Label3{};
    std::array<QLineEdit*, 2> Text2{};        // FareDataDir, BroadcastDataDir
    std::array<QPushButton*, 2> Command3{};   // folder chooser
    std::array<QPushButton*, 2> Command10{};  // open in the file manager

    void onCommand3Click(int index);
    void onCommand10Click(int index);
};
