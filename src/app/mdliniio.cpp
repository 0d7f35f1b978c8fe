/*
 * Moves the settings between the file, the store and the two windows. Loading settles first
 * whether this copy may write at all, then decodes the file, fills the store and applies the
 * records to the windows step by step. Saving runs the other way: the windows' parts go into the
 * store and the whole store is encoded. Two flags carry the load's outcome over to the save:
 * m_saves bars writing, and m_keepBackup asks for a copy of the old file first. LoadIni therefore
 * has to run before SaveIni.
 */
#include "app/mdliniio.h"

#include "board/form1.h"
#include "options/optionshost.h"
#include "panel/frmctl.h"
#include "platform/apperror.h"
#include "platform/appidentity.h"
#include "platform/dialogs.h"
#include "platform/regularfile.h"
#include "settings/inicodec.h"
#include "settings/settingsfile.h"
#include "settings/settingsstore.h"

#include <QFileInfo>

#include <cstdio>

namespace {

QString errorText(const AppError& e) {
    return QStringLiteral("エラー Code:") + QString::number(e.number()) + QStringLiteral("\r\n") +
           QStringLiteral("内容:") + e.description();
}

const QString kNotSaved = QStringLiteral("こちらで変えた設定は、終了しても保存されません。");

// The lock is named so that the user knows what to remove when no other copy runs after all.
QString anotherCopy(const QString& lock) {
    return QStringLiteral("同じ設定ファイルを使う別のトゥルミナが動いています。\r\n") + kNotSaved +
           QStringLiteral("\r\n別のトゥルミナが動いていないときは、%1 を削除してください。")
               .arg(shownPath(lock));
}

QString notALock(const QString& lock) {
    return QStringLiteral("設定ファイルのロック %1 がファイルではありません（%2）。\r\n")
               .arg(shownPath(lock), entryKind(lock)) +
           kNotSaved;
}

const QString kNoPlace = QStringLiteral(
    "トゥルミナの実行ファイルの場所が分からないため、設定ファイルを読み書きできません。\r\n"
    "既定の設定で始めます。こちらで変えた設定は、終了しても保存されません。");

}  // namespace

void mdlIniIo::LoadIni() {
    // Without a path there is nothing to lock or read, so the defaults stay and saving is barred.
    if (m_file.path().isEmpty()) {
        m_saves = false;
        MsgBox(&m_panel, kNoPlace, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    switch (m_file.lock()) {
    case SettingsFile::Lock::Held:
    // A lock that could not be made does not bar saving; only another copy or something that is
    // not a file in the lock's place does.
    case SettingsFile::Lock::NotMade: m_saves = true; break;
    case SettingsFile::Lock::OtherCopy:
        m_saves = false;
        MsgBox(&m_panel, anotherCopy(m_file.lockPath()), MsgButtons::OK, MsgIcon::Exclamation);
        break;
    case SettingsFile::Lock::NotAFile:
        m_saves = false;
        MsgBox(&m_panel, notALock(m_file.lockPath()), MsgButtons::OK, MsgIcon::Exclamation);
        break;
    }
    m_file.removeLeftovers();
    // The first start: nothing to read, and no error to raise for it.
    if (checkFile(m_file.path()) == FileCheck::Missing) return;
    try {
        // Decoding finishes before anything is stored, so a file that cannot be decoded changes
        // neither the store nor the windows.
        const SettingsRecords records = inicodec::decode(m_file.read());
        m_store.customColors() = records.CustomColors;
        m_store.setCtrlDataInfo(records.CtrlDataInfo);
        m_store.setFormInfo(records.FormInfo);
        m_store.setDegitFormat(records.DegitFormat);

        // Should this throw, the store already has the colours, panel, form and cell records, but
        // the options are still the defaults.
        m_board.restoreCells(records.DegitFormat, records.OptionInfo);

        m_store.SetOptionInfo(
            records.OptionInfo, [this] { m_host.ApplyBacklight(); },
            [this](const QString& pluginPath) { m_host.SetPlgin(pluginPath); });
        m_panel.SetCtrlDataInfo(records.CtrlDataInfo);
        m_board.SetFormInfo(records.FormInfo);
        m_host.SetProp();
    } catch (const AppError& e) {
        // This also covers a file that disappears between the check above and the read.
        if (e.number() == int(ErrorNumber::FileNotFound) ||
            e.number() == int(ErrorNumber::BadFileName))
            return;
        QString text = errorText(e) + QStringLiteral("\r\nモジュール:mdlIniIo.LoadIni()");
        // What the load skipped would be lost to the defaults at the quit: the file is kept.
        if (m_saves && checkFile(m_file.path()) == FileCheck::Regular) {
            // Set only where a save can follow and a regular file is there to copy, so the box
            // promises no backup otherwise.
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
        // Only these three parts are collected from the windows; the options and custom colours
        // are written as the store holds them.
        m_store.setDegitFormat(m_board.degitFormat());
        m_store.setCtrlDataInfo(m_panel.GetCtrlDataInfo());
        m_store.setFormInfo(m_board.GetFormInfo());
        if (m_keepBackup) {
            m_file.keepBackup();
            // Cleared once the copy is made, so a later save does not replace the backup with a
            // newly written file. If the copy throws, the flag stays set and the write is skipped.
            m_keepBackup = false;
        }
        m_file.write(inicodec::encode(m_store.records()));
    } catch (const AppError& e) {
        if (!m_sayOnStandardError) {
            MsgBox(&m_panel, errorText(e));
            return;
        }
        // All three values go in through one arg call, so a %3 inside the path is not taken for a
        // placeholder.
        const QString line =
            QStringLiteral("%1: 設定を %2 に保存できませんでした。%3\n")
                .arg(executableBaseName(), shownPath(m_file.path()),
                     errorText(e).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
        std::fputs(line.toLocal8Bit().constData(), stderr);
    }
}
