#pragma once
// Options page 4: the sound files of the route setting, the reset, the data step and the
// announcement's pre-sound. The step sound and the pre-sound are each either one sound always
// or one of three chosen by a value in the data, played before or while the step or the
// announcement goes on; two buttons choose which of their two sub-pages is in front. An
// empty path plays nothing.
#include <QGroupBox>

#include <array>

class GraphicalOptionButton;
class OptionButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class SoundPage final : public QGroupBox {
    Q_OBJECT
public:
    explicit SoundPage(QWidget* parent = nullptr);

private:
    // The dialog sets and reads its pages' controls as its own.
    friend class frmOption;

    std::array<QLabel*, 12> Label1{};                 // elements 6 and 8 do not exist
    std::array<QLineEdit*, 11> txtSelectSound{};      // element 2 does not exist
    std::array<QPushButton*, 11> cmdSelectSound{};    // the same indices
    std::array<GraphicalOptionButton*, 2> Option5{};  // brings Frame2 of its index to the front
    std::array<QGroupBox*, 2> Frame2{};               // 0 the pre-sound, 1 the step sound
    QGroupBox* Frame8 = nullptr;
    std::array<OptionButton*, 2> Option6{};  // step sound synchronous, asynchronous
    std::array<OptionButton*, 4> Option2{};  // 0/1 step sound, 2/3 pre-sound: always, by value
    QComboBox* Combo1 = nullptr;             // the deciding column, filled by the dialog's load
    QGroupBox* Frame9 = nullptr;
    std::array<OptionButton*, 2> Option7{};  // pre-sound synchronous, asynchronous

    void addSoundPath(QWidget* parent, int index, int left, int top, int width, int buttonLeft,
                      int buttonTop);
    void onOption5Click(int index);
};
