#include "app/mdliniio.h"

#include "board/form1.h"
#include "panel/frmctl.h"
#include "platform/apperror.h"
#include "platform/dialogs.h"
#include "settings/frmoption.h"
#include "settings/inicodec.h"
#include "settings/settingsfile.h"

namespace {

QString errorText(const AppError& e) {
    return QStringLiteral("エラー Code:") + QString::number(e.number()) + QStringLiteral("\r\n") +
           QStringLiteral("内容:") + e.description();
}

}  // namespace

void mdlIniIo::LoadIni() {
    try {
        m_records = inicodec::decode(m_file.read());

        m_board.restoreCells(m_records.DegitFormat, m_records.OptionInfo);

        m_options.SetOptionInfo(m_records.OptionInfo);
        m_panel.SetCtrlDataInfo(m_records.CtrlDataInfo);
        m_board.SetFormInfo(m_records.FormInfo);
        m_options.SetProp();
    } catch (const AppError& e) {
        if (e.number() == int(ErrorNumber::FileNotFound) ||
            e.number() == int(ErrorNumber::BadFileName))
            return;
        MsgBox(&m_panel, errorText(e) + QStringLiteral("\r\nモジュール:mdlIniIo.LoadIni()"));
    }
}

void mdlIniIo::SaveIni() {
    try {
        m_records.DegitFormat = m_board.degitFormat();
        m_records.OptionInfo = m_options.GetOptionInfo();
        m_records.CtrlDataInfo = m_panel.GetCtrlDataInfo();
        m_records.FormInfo = m_board.GetFormInfo();
        m_file.write(inicodec::encode(m_records));
    } catch (const AppError& e) {
        MsgBox(&m_panel, errorText(e));
    }
}
