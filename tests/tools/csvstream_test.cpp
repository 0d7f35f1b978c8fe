// The row-by-row reader against the whole-file reader: the same records and the same errors,
// however the bytes arrive, and a bound on one record's length.
#include "faretool/csvstream.h"
#include "faretool/csvreader.h"
#include "faretool/gtfserror.h"
#include "faretool/ticketnumbering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// The bytes, `piece` at a time at most.
class Pieces final : public ByteSource {
public:
    Pieces(QByteArray bytes, qsizetype piece) : m_bytes(std::move(bytes)), m_piece(piece) {}
    qsizetype read(char* into, qsizetype most) override {
        const qsizetype n = std::min({most, m_piece, m_bytes.size() - m_at});
        std::memcpy(into, m_bytes.constData() + m_at, size_t(n));
        m_at += n;
        return n;
    }

private:
    QByteArray m_bytes;
    qsizetype m_piece;
    qsizetype m_at = 0;
};

using Records = std::vector<std::pair<int, std::vector<QByteArray>>>;  // line, fields

// What each reader makes of the text: its records that are not blank, or its error.
QString readWhole(const QByteArray& text, Records& records) {
    try {
        CsvReader reader(text);
        while (std::optional<CsvReader::Record> r = reader.next())
            if (!r->blank) records.emplace_back(r->line, r->fields);
    } catch (const CsvReader::Error& e) {
        return QStringLiteral("t.txt: line %1, field %2: ").arg(e.line()).arg(e.column()) +
               e.message();
    }
    return QString();
}

QString readStream(const QByteArray& text, qsizetype piece, Records& records,
                   qsizetype bound = CsvStream::kMaxRecordBytes) {
    Pieces source(text, piece);
    try {
        CsvStream stream(source, QStringLiteral("t.txt"), bound);
        while (stream.next()) {
            std::vector<QByteArray> fields;
            for (qsizetype f = 0; f < stream.size(); ++f)
                fields.push_back(stream.field(f).toByteArray());
            records.emplace_back(stream.line(), fields);
        }
    } catch (const GtfsError& e) {
        return e.message();
    }
    return QString();
}

class SameAsTheWholeReader : public ::testing::TestWithParam<const char*> {};

TEST_P(SameAsTheWholeReader, HoweverTheBytesArrive) {
    const QByteArray text = GetParam();
    Records whole;
    const QString wholeError = readWhole(text, whole);
    for (const qsizetype piece :
         {qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(7), qsizetype(1) << 20}) {
        Records streamed;
        const QString streamError = readStream(text, piece, streamed);
        EXPECT_EQ(streamError, wholeError) << "piece " << piece;
        if (wholeError.isEmpty()) {
            EXPECT_EQ(streamed, whole) << "piece " << piece;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SameAsTheWholeReader,
                         ::testing::Values("a,b\nc,d\n", "a,b\r\nc,d",
                                           "\xEF\xBB\xBFstop_id,name\r\rS1,x\r",
                                           "a,\"b,\"\"c\"\"\"\r\n\nd",
                                           "\"line\r\nbreak\",\"cr\ronly\",x\n\"\"\n", "a,,\n,\n",
                                           "x,\"y\"", "\"\"\"\",\"a\"\"\"\n", "a,\"never closed\n",
                                           "a,\"b\"c\n", "a,b\"c\n", "\n\n\na\n", "\"",
                                           "a\r\n\r\nb\r\n", "駅,\"東町\"\"中\"\"\",終点\n"));

TEST(CsvStream, RefusesARecordLongerThanItsBoundAndBytesThatAreNotUtf8) {
    Records records;
    EXPECT_EQ(readStream("a,b\n" + QByteArray(5000, 'x') + "\nc\n", 64, records, 1000),
              "t.txt: line 2: a row longer than 1000 bytes, more than a feed's row holds; nothing "
              "is imported");
    EXPECT_EQ(readStream("a,b\n\"" + QByteArray(5000, 'x'), 64, records, 1000),
              "t.txt: line 2: a row longer than 1000 bytes, more than a feed's row holds; nothing "
              "is imported");
    records.clear();
    EXPECT_EQ(readStream("a,b\r\n\x8E\x52,c\r\n", 3, records),
              "t.txt: line 2: it is not UTF-8 text");
    EXPECT_EQ(records.size(), 1u);
}

struct NumberingCase {
    const char* name;
    std::vector<std::vector<int>> fares;  // fares[k][i], i < k
    std::vector<bool> boards;
    TicketMode mode;
    TicketMode used;
    std::vector<int> tickets;
    int numbers;
};

void PrintTo(const NumberingCase& c, std::ostream* os) { *os << c.name; }

class Numberings : public ::testing::TestWithParam<NumberingCase> {};

TEST_P(Numberings, FollowTheFareBoundaries) {
    const NumberingCase& c = GetParam();
    const int stops = int(c.fares.size());
    const TicketNumbering numbering(
        stops, [&](int i, int k) { return c.fares[size_t(k)][size_t(i)]; }, c.boards, c.mode);
    EXPECT_EQ(numbering.used(), c.used);
    std::vector<int> tickets;
    for (int s = 0; s < stops; ++s) tickets.push_back(numbering.ticket(s));
    EXPECT_EQ(tickets, c.tickets);
    EXPECT_EQ(numbering.numbers(), c.numbers);
    // Each number's first stop issues it, and no earlier stop does.
    for (int t = 1; t <= numbering.numbers(); ++t) {
        const int first = numbering.firstStop(t);
        EXPECT_EQ(numbering.ticket(first), t);
        for (int s = 0; s < first; ++s) EXPECT_LT(numbering.ticket(s), t);
    }
}

// Four stops: 1 and 2 one section (the same fare to 3 and 4), 3 its own.
const std::vector<std::vector<int>> kSections = {{}, {170}, {200, 200}, {230, 230, 170}};

INSTANTIATE_TEST_SUITE_P(
    Table, Numberings,
    ::testing::Values(
        NumberingCase{"per_stop_while_it_fits",
                      kSections,
                      {},
                      TicketMode::Auto,
                      TicketMode::PerStop,
                      {1, 2, 3, 4},
                      3},
        NumberingCase{"by_fare_when_asked",
                      kSections,
                      {},
                      TicketMode::ByFare,
                      TicketMode::ByFare,
                      {1, 1, 2, 2},
                      2},
        // Stop 3 boards nobody and issues no number of its own; 1 and 2 share theirs.
        NumberingCase{"a_stop_where_nobody_boards",
                      kSections,
                      {true, true, false, true},
                      TicketMode::ByFare,
                      TicketMode::ByFare,
                      {1, 1, 1, 1},
                      1},
        // A fare that differs to one later stop only is a boundary all the same.
        NumberingCase{"one_later_fare_differs",
                      {{}, {170}, {200, 200}, {230, 220, 170}},
                      {},
                      TicketMode::ByFare,
                      TicketMode::ByFare,
                      {1, 2, 3, 3},
                      3},
        // No fare is a fare of its own: a pair without one differs from a pair with one.
        NumberingCase{"a_pair_without_a_fare",
                      {{}, {170}, {0, 200}, {230, 230, 170}},
                      {},
                      TicketMode::ByFare,
                      TicketMode::ByFare,
                      {1, 2, 3, 3},
                      3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TicketNumbering, AutoTurnsToFareBoundariesPastTheCellsAndCountsWhatStillHasNone) {
    // 26 stops, each its own fare section: per stop they would need 25 numbers.
    const int stops = 26;
    const auto distinct = [](int i, int k) { return 170 + 10 * (k - i) + i; };
    const TicketNumbering each(stops, distinct, {}, TicketMode::Auto);
    EXPECT_EQ(each.used(), TicketMode::ByFare);
    EXPECT_EQ(each.numbers(), 25);
    EXPECT_EQ(each.stopsWithoutCell(), std::vector<int>({24}));
    // Pairs of stops sharing a section: 13 numbers.
    const auto pairs = [](int i, int k) {
        return k / 2 == i / 2 ? 170 : 170 + 30 * (k / 2 - i / 2);
    };
    const TicketNumbering shared(stops, pairs, {}, TicketMode::Auto);
    EXPECT_EQ(shared.numbers(), 13);
    EXPECT_TRUE(shared.stopsWithoutCell().empty());
    EXPECT_EQ(shared.ticket(24), 13);
    EXPECT_EQ(shared.ticket(25), 13);  // the last stop boards nobody
}

}  // namespace
