#pragma once
// Qt's own texts and state, set once at start before any window opens. Every text of the
// program is Japanese, so Qt's buttons, choosers and calendar are Japanese too, whatever the
// user's locale. The program keeps its state only in its own files: Qt's file dialog
// (history, last folder, view) and colour chooser (custom colours) would otherwise write
// QtProject.conf under the user's configuration folder at every quit.
class QCoreApplication;

namespace qtjapanese {

// Loads Qt's Japanese translations (qtbase_ja, from Qt's translations folder) into the
// application and makes Japanese the default locale. A folder is フォルダー in every text, as
// Windows says it. False when the translations are not installed: Qt's texts then stay
// English, and it is said once on standard error.
bool install(QCoreApplication& app);
// Sends the settings Qt's own dialogs keep under the user's scope where none can be written
// or read. The program's own settings name their files and are not affected.
void keepQtStateOut();

}  // namespace qtjapanese
