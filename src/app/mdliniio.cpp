#include "app/mdliniio.h"

#include "board/boardlayout.h"
#include "board/form1.h"
#include "panel/frmctl.h"
#include "platform/apperror.h"
#include "platform/dialogs.h"
#include "platform/regularfile.h"
#include "settings/frmoption.h"
#include "settings/inicodec.h"
#include "settings/settingsfile.h"
#include "widgets/digit/mdegit.h"
#include "widgets/stopname/chimeictl_b.h"

#include <QFileInfo>

namespace {

QString errorText(const AppError& e) {
    return QStringLiteral("エラー Code:") + QString::number(e.number()) + QStringLiteral("\r\n") +
           QStringLiteral("内容:") + e.description();
}

const QString kAnotherCopy = QStringLiteral(
    "同じ設定ファイルを使う別のトゥルミナが動いています。\r\n"
    "こちらで変えた設定は、終了しても保存されません。");

}  // namespace

void mdlIniIo::LoadIni() {
    m_saves = m_file.lock();
    if (!m_saves) MsgBox(&m_panel, kAnotherCopy, MsgButtons::OK, MsgIcon::Exclamation);
    m_file.removeLeftovers();
    try {
        m_records = inicodec::decode(m_file.read());

        const DegitInfo& colours = m_records.OptionInfo.DegitInfo;
        const auto colour = [&](M_Degit* cell) {
            cell->setBackColor(colours.DegitBackColor);
            cell->setBaseForeColor(colours.DegitBaseForeColor);
            cell->setDegitForeColor(colours.DegitForeColor);
        };
        for (int i = 1; i <= boardlayout::kCellCount; ++i) {
            M_Degit* cell = m_board.Degit[size_t(i)];
            const DegitFormatEntry& format = m_records.DegitFormat[size_t(i - 1)];
            cell->setZeroMode(format.ZeroMode);
            cell->setShift(format.Shift);
            cell->setFillZero(format.FillZero);
            colour(cell);
            cell->setValue(DigitValue(QStringLiteral(" ")));
        }
        for (M_Degit* clock : m_board.TimeDegit) colour(clock);
        m_board.ChimeiCtl->setBackColor(m_records.OptionInfo.ChimeiInfo.ChimeiBackColor);
        m_board.ChimeiCtl->setForeColor(m_records.OptionInfo.ChimeiInfo.ChimeiForeColor);

        m_options.SetOptionInfo(m_records.OptionInfo);
        m_panel.SetCtrlDataInfo(m_records.CtrlDataInfo);
        m_board.SetFormInfo(m_records.FormInfo);
        m_options.SetProp();
    } catch (const AppError& e) {
        if (e.number() == int(ErrorNumber::FileNotFound) ||
            e.number() == int(ErrorNumber::BadFileName))
            return;
        QString text = errorText(e) + QStringLiteral("\r\nモジュール:mdlIniIo.LoadIni()");
        // What the load skipped would be lost to the defaults at the quit: the file is kept.
        if (m_saves && checkFile(m_file.path()) == FileCheck::Regular) {
            m_keepBackup = true;
            text += QStringLiteral("\r\n終了時の保存の前に、今の設定ファイルを %1 として残します。")
                        .arg(QFileInfo(m_file.backupPath()).fileName());
        }
        MsgBox(&m_panel, text);
    }
}

void mdlIniIo::SaveIni() {
    if (!m_saves) return;
    try {
        for (int i = 1; i <= boardlayout::kCellCount; ++i) {
            const M_Degit* cell = m_board.Degit[size_t(i)];
            m_records.DegitFormat[size_t(i - 1)] = {cell->Shift(), cell->ZeroMode(),
                                                    cell->FillZero()};
        }
        m_records.OptionInfo = m_options.GetOptionInfo();
        m_records.CtrlDataInfo = m_panel.GetCtrlDataInfo();
        m_records.FormInfo = m_board.GetFormInfo();
        if (m_keepBackup) {
            m_file.keepBackup();
            m_keepBackup = false;
        }
        m_file.write(inicodec::encode(m_records));
    } catch (const AppError& e) {
        MsgBox(&m_panel, errorText(e));
    }
}
