/*
 * Builds a form of three editors from the values passed in and turns their state back into 16-bit
 * numbers on request. The digit count bounds both spin boxes, so the getters cannot return a shift
 * or fill wider than the cell. Nothing is written back to the caller.
 */
#include "platform/digitformatdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

DigitFormatDialog::DigitFormatDialog(int16_t keta, int16_t zeroMode, int16_t shift,
                                     int16_t fillZero, QWidget* parent)
    : QDialog(parent),
      m_zeroMode(new QComboBox(this)),
      m_shift(new QSpinBox(this)),
      m_fillZero(new QSpinBox(this)) {
    setWindowTitle(QStringLiteral("桁表示の設定"));
    setObjectName(QStringLiteral("DigitFormatDialog"));
    // A count below 1 would make the shift's upper bound negative. With 4 digits the shift runs 0
    // to 3 and the fill 0 to 4; with 0 digits they run 0 to 0 and 0 to 1.
    const int digits = std::max<int>(keta, 1);

    // The position in this list is the mode number that zeroMode() returns, so reordering the
    // entries changes what a choice means.
    m_zeroMode->addItems({QStringLiteral("0 を表示しない"), QStringLiteral("0 を表示する"),
                          QStringLiteral("-1 を 0 と表示し、0 は表示しない"),
                          QStringLiteral("-1 と 0 を 0 と表示する")});
    m_zeroMode->setCurrentIndex(zeroMode >= 0 && zeroMode <= 3 ? zeroMode : 0);
    m_shift->setRange(0, digits - 1);
    m_shift->setValue(std::clamp<int>(shift, 0, digits - 1));
    m_shift->setSuffix(QStringLiteral(" 桁"));
    m_fillZero->setRange(0, digits);
    m_fillZero->setValue(std::clamp<int>(fillZero, 0, digits));
    m_fillZero->setSuffix(QStringLiteral(" 桁"));

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("ゼロの表示："), m_zeroMode);
    form->addRow(QStringLiteral("左へずらす："), m_shift);
    form->addRow(QStringLiteral("前ゼロで埋める："), m_fillZero);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Only the captions change; the buttons keep their standard roles, which is why accepted and
    // rejected still fire.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("全セルに適用"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

int16_t DigitFormatDialog::zeroMode() const { return int16_t(m_zeroMode->currentIndex()); }
int16_t DigitFormatDialog::shift() const { return int16_t(m_shift->value()); }
int16_t DigitFormatDialog::fillZero() const { return int16_t(m_fillZero->value()); }
