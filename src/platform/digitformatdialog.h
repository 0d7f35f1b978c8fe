#pragma once
// The digit-format dialog of a digit cell: zero handling (ZeroMode 0–3), shift to the left
// (0 .. digits − 1) and leading zeros (0 .. digits). It only edits copies: the caller takes the
// three values when the dialog is accepted.
#include <QDialog>

#include <cstdint>

class QComboBox;
class QSpinBox;

class DigitFormatDialog final : public QDialog {
    Q_OBJECT
public:
    DigitFormatDialog(int16_t keta, int16_t zeroMode, int16_t shift, int16_t fillZero,
                      QWidget* parent = nullptr);

    int16_t zeroMode() const;
    int16_t shift() const;
    int16_t fillZero() const;

private:
    QComboBox* m_zeroMode;
    QSpinBox* m_shift;
    QSpinBox* m_fillZero;
};
