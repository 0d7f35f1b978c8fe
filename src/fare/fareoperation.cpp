/*
 * Loads a route into the shared table and panel state, then shows and steps its rows on the board.
 * RouteSetting() checks and reads the whole fare file before it changes table or state, and
 * finishes through DispData(), which Step() and DisplayClear() also use. CurrentRow counts from 0
 * while table rows count from 1, hence the + 1 at the calls. pressReset() wraps RouteSetting()
 * because input can arrive while a setting is still running.
 */
#include "fare/fareoperation.h"

#include "fare/faredatafile.h"
#include "fare/keypad.h"
#include "platform/apperror.h"
#include "sound/mdlsound.h"

#include <QDir>
#include <QFile>

#include <optional>
#include <utility>

namespace {

constexpr int kCells = 24;
constexpr int kResetDisplayMs = 3000;

const QString kMissingRoute = QStringLiteral("指定した系統のデータがありません...");
const QString kNoRows = QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります...");
const QString kSectionTooLarge = QStringLiteral(
    "指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.");

}  // namespace

QString withTrailingSeparator(const QString& folder) {
    // A forward slash is accepted besides the platform's own separator, so a folder written with
    // either does not get a second one.
    if (folder.isEmpty() || folder.endsWith(QDir::separator()) || folder.endsWith(u'/'))
        return folder;
    return folder + QDir::separator();
}

QString FareOperation::ticketDate(const FareSettings& settings) const {
    return ticketDateText(settings.dateMode, m_host.today(), m_state.TicketDate,
                          settings.fixedDate);
}

void FareOperation::RouteSetting(const QString& routeText, const QString& sectionText) {
    const FareSettings settings = m_host.fareSettings();
    const QString fareDir = withTrailingSeparator(settings.fareDataDir);
    const QString broadcastDir = withTrailingSeparator(settings.broadcastDataDir);
    SndPlay(settings.soundRouteSet, QStringLiteral("S1"), 0, 0);

    // The new route and section are taken only once the route is loaded: a refused setting
    // must leave every later step showing the route that is on the board.
    const int16_t section = sectionNumber(sectionText);
    const QString stem = routeStem(routeText);

    std::vector<FareRow> rows;
    int16_t count = 0;
    try {
        // The tape is loaded before the fare file is opened, so a refused fare file does not bring
        // the previous tape back.
        m_host.loadTape(broadcastDir, stem);
        QFile file(fareDir + stem + QStringLiteral(".hy3"));
        try {
            openFareDataFile(file);
        } catch (const AppError& e) {
            // A missing file has its own message; other open errors go on to the outer catch,
            // which shows their description.
            if (e.number() == int(ErrorNumber::FileNotFound)) {
                m_host.showMessage(kMissingRoute);
                return;
            }
            throw;
        }
        FareDataReader reader(file);
        count = reader.readRowCount();
        if (count == 0) {
            m_host.showMessage(kNoRows);
            return;
        }
        // The section must be below the row count: with 30 rows, 29 is accepted and 30 refused.
        if (section >= count || count < 0) {
            m_host.showMessage(kSectionTooLarge);
            return;
        }
        // Thrown inside the try, so the user sees it as a message and the old table stays.
        if (count > FareTable::kRows) throw AppError(ErrorNumber::SubscriptOutOfRange);
        rows = reader.readRecords(count);
        // The file closes here, before anything on the board changes.
    } catch (const AppError& e) {
        m_host.showMessage(e.description());
        return;
    }

    copyIntoTable(rows, m_table);
    m_state.RouteNumber = routeText;
    m_state.SectionNumber = section;
    m_state.RowCount = count;
    // Section 5 gives CurrentRow 4, and DispData() below then shows table row 5.
    m_state.CurrentRow = int16_t(m_state.SectionNumber - 1);

    m_board.setStopName(QStringLiteral("系統選別中"));
    for (int i = 1; i <= kCells; ++i) m_board.resetCell(i, true);
    // Lets the reset cells be drawn before the pause holds them on show.
    m_host.processPendingMessages();
    m_host.pause(kResetDisplayMs);
    // DispData() writes fares from the section's cell on, so without this the cells below it would
    // keep the reset display. For section 5, cells 1..4 now show 0.
    for (int i = 1; i <= kCells; ++i) m_board.setCellValue(i, DigitValue(int16_t(0)));
    m_host.setSteppingEnabled(true);
    // Set before DispData(), whose ticket prints this date in Hold mode.
    m_state.TicketDate =
        settings.dateMode == DateMode::Fixed ? settings.fixedDate : todayText(m_host.today());
    DispData(m_state.CurrentRow + 1);
}

void FareOperation::pressReset(std::function<RouteInput()> input) {
    // A press during a running setting replaces the one already waiting, so at most one is queued.
    if (m_settingRoute) {
        m_further = std::move(input);
        return;
    }
    m_settingRoute = true;
    // Clears the flag even if a setting throws; otherwise later presses would just be queued and
    // no route could be set.
    struct Done {
        bool& running;
        ~Done() { running = false; }
    } const done{m_settingRoute};
    while (input) {
        // Drops a request left over from a run that ended in an exception.
        m_further = nullptr;
        const RouteInput texts = input();
        RouteSetting(texts.route, texts.section);
        // The presses held back while the setting ran reach their handlers now, while it still
        // counts as running: they ask for one further setting, not one each.
        m_host.handleHeldInput();
        input = std::exchange(m_further, nullptr);
    }
}

// Does not change CurrentRow; callers move it first, or RedrawTicket() would draw a different row
// from the one shown.
void FareOperation::DispData(int row) {
    const FareSettings settings = m_host.fareSettings();
    const FareRow& fareRow = m_table.row(row);
    for (const CellWrite& write :
         fareCellWrites(fareRow, row, m_state.SectionNumber, m_state.RouteNumber, settings.display))
        m_board.setCellValue(write.cell, write.value);

    showTicket(settings, row);
    m_host.processPendingMessages();
    m_board.setStopName(fareRow.StopName);
}

void FareOperation::RedrawTicket() {
    // Before a route is set there is no row whose ticket could be drawn.
    if (m_state.RowCount <= 0) return;
    showTicket(m_host.fareSettings(), m_state.CurrentRow + 1);
}

void FareOperation::showTicket(const FareSettings& settings, int row) {
    if (!settings.useSeirikenPreview) {
        m_host.showTicket(nullptr);
        return;
    }
    const FareRow& fareRow = m_table.row(row);
    TicketRequest ticket;
    ticket.pluginPath = settings.seirikenPluginPath;
    ticket.stopName = fareRow.StopName;
    ticket.dateText = ticketDate(settings);
    ticket.timeText = m_host.now().toString(QStringLiteral("hh:mm:ss"));
    // A stem that is not a number gives 0, as toLongLong() does on failure.
    ticket.routeNumber = int32_t(routeStem(m_state.RouteNumber).toLongLong());
    ticket.ticketNo = fareRow.TicketNo;
    ticket.row = int16_t(row);
    m_host.showTicket(&ticket);
}

// An index other than 0 steps forward. With 30 rows the last CurrentRow is 29. Stepping back may
// pass the section the route was set with, down to row 1.
void FareOperation::Step(int index) {
    if (index == 0) {
        if (m_state.CurrentRow == 0) return;
        --m_state.CurrentRow;
    } else {
        if (m_state.CurrentRow + 1 >= m_state.RowCount) return;
        ++m_state.CurrentRow;
    }
    const FareSettings settings = m_host.fareSettings();
    const int16_t sync = settings.stepSoundSync ? -1 : 0;
    // Left unset when the row asks for no sound, so SndPlay() is not called at all and S2 is left
    // as it is.
    std::optional<QString> sound;
    if (settings.stepSoundMode == StepSoundMode::Always) {
        sound = settings.soundStep;
    } else if (settings.stepSoundColumn >= 0 && settings.stepSoundColumn < FareRow::kDataColumns) {
        // Chosen by the row reached, not the row left.
        switch (m_table.row(m_state.CurrentRow + 1).data(settings.stepSoundColumn + 1)) {
        case 1: sound = settings.soundStep1; break;
        case 2: sound = settings.soundStep2; break;
        case 3: sound = settings.soundStep3; break;
        default: break;
        }
    }
    if (sound) SndPlay(*sound, QStringLiteral("S2"), sync, 0);
    DispData(m_state.CurrentRow + 1);
}

// CurrentRow stays as it is while the board is blank, so releasing the switch brings back the same
// row.
void FareOperation::DisplayClear(bool pressed) {
    if (pressed) {
        m_board.setStopName(QString());
        for (int i = 1; i <= kCells; ++i) m_board.resetCell(i, false);
    } else {
        DispData(m_state.CurrentRow + 1);
    }
}
