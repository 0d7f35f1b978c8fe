#include "speech/openjtalkfrontend.h"

#include "speech/mecabtagger.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// The NAIST dictionary's features after the surface: part of speech (four fields),
// conjugation type and form, base form, reading, pronunciation, accent/morae, chain rule.
constexpr qsizetype kReadingField = 7;
constexpr qsizetype kPronunciationField = 8;
constexpr qsizetype kAccentField = 9;

const QString kNumeral = QStringLiteral("数");
const QString kCounter = QStringLiteral("助数詞");
const QString kAdverbial = QStringLiteral("副詞可能");
const QString kNumeralPrefix = QStringLiteral("数接続");
const QString kSymbol = QStringLiteral("記号");
const QString kFiller = QStringLiteral("フィラー");
const QString kPause = QStringLiteral("、");
const QString kQuestion = QStringLiteral("？");
const QString kNone = QStringLiteral("*");

// A word as the program's processing holds it; an empty pronunciation is a word not spoken.
struct Node {
    QString surface, pos, group1, group2, group3, reading, pronunciation;
    int morae = 0;
    bool known = true;
    qsizetype begin = 0, end = 0;  // in the text analysed
    bool isNumeral() const { return group1 == kNumeral; }
    bool isCounter() const { return group2 == kCounter || group1 == kAdverbial; }
};

QString field(const QStringList& features, qsizetype i) {
    const QString value = features.value(i);
    return value.isEmpty() ? kNone : value;
}

// The morae a dictionary entry gives ("1/3"), 0 for a symbol ("*/*") or an unknown word.
int moraeOf(const QString& accent) {
    if (accent.contains(u'*') || !accent.contains(u'/')) return 0;
    int morae = 0;
    for (const QString& part : accent.split(u':')) morae += part.section(u'/', 1, 1).toInt();
    return morae;
}

// ASCII as the program widens it: most characters to their full-width forms, these few to
// the typographic ones.
QChar widened(QChar c) {
    switch (c.unicode()) {
    case u' ': return u'\u3000';
    case u'\'': return u'’';
    case u'"': return u'”';
    case u'`': return u'‘';
    case u'\\': return u'￥';
    case u'-': return u'−';
    case u'~': return u'〜';
    default: return QChar(c.unicode() + 0xFEE0);
    }
}

// The spoken letters of a kana or a full-width Latin letter, empty for anything else: the
// program reads an unknown word by these and pauses where it finds none.
QString kanaSound(QChar c) {
    static const char16_t* const kLetters[26] = {
        u"エー",   u"ビー",       u"シー",     u"ディー", u"イー",  u"エフ",   u"ジー",
        u"エイチ", u"アイ",       u"ジェー",   u"ケー",   u"エル",  u"エム",   u"エヌ",
        u"オー",   u"ピー",       u"キュー",   u"アール", u"エス",  u"ティー", u"ユー",
        u"ブイ",   u"ダブリュー", u"エックス", u"ワイ",   u"ズィー"};
    const char16_t u = c.unicode();
    if (u >= u'Ａ' && u <= u'Ｚ') return QString::fromUtf16(kLetters[u - u'Ａ']);
    if (u >= u'ａ' && u <= u'ｚ') return QString::fromUtf16(kLetters[u - u'ａ']);
    if (u == u'ー') return c;
    // Not ゎ, ヮ, ヵ, ヶ nor the rare ヷ–ヺ.
    if (u >= u'ぁ' && u <= u'ゔ' && u != u'ゎ') return QChar(u + 0x60);
    if (u >= u'ァ' && u <= u'ヴ' && u != u'ヮ') return c;
    return {};
}

// ---- Numerals -------------------------------------------------------------------------

// The value of a digit the dictionary calls a numeral, and the kanji it is written as from
// then on; nullopt for anything else.
std::optional<std::pair<int, QString>> digitOf(const Node& n) {
    if (!n.isNumeral()) return std::nullopt;
    static const QString kKanji = QStringLiteral("〇一二三四五六七八九");
    const QString& s = n.surface;
    if (s.size() == 1) {
        const QChar c = s[0];
        if (c >= u'１' && c <= u'９')
            return std::pair{c.unicode() - u'０', QString(kKanji[c.unicode() - u'０'])};
        if (c == u'０') return std::pair{0, s};
        if (c == u'○') return std::pair{0, QStringLiteral("〇")};
        const qsizetype k = kKanji.indexOf(c);
        if (k >= 0) return std::pair{int(k), s};
        static const QString kOld = QStringLiteral("壱弐貳参ニ");
        static const int kOldValue[] = {1, 2, 2, 3, 2};
        if (const qsizetype o = kOld.indexOf(c); o >= 0)
            return std::pair{kOldValue[o], QString(kKanji[kOldValue[o]])};
    }
    static const std::pair<const char16_t*, int> kSpelled[] = {
        {u"いち", 1}, {u"に", 2},   {u"さん", 3},   {u"よん", 4}, {u"ご", 5},   {u"ろく", 6},
        {u"なな", 7}, {u"はち", 8}, {u"きゅう", 9}, {u"し", 4},   {u"しち", 7}, {u"く", 9}};
    for (const auto& [spelled, value] : kSpelled)
        if (s == QString::fromUtf16(spelled)) return std::pair{value, QString(kKanji[value])};
    return std::nullopt;
}

Node numeralNode(const QString& surface, const QString& pronunciation, int morae, qsizetype at) {
    Node n;
    n.begin = n.end = at;
    n.surface = surface;
    n.pos = QStringLiteral("名詞");
    n.group1 = kNumeral;
    n.reading = pronunciation;
    n.pronunciation = pronunciation;
    n.morae = morae;
    return n;
}

void removeSilent(std::vector<Node>& nodes) {
    nodes.erase(std::remove_if(nodes.begin(), nodes.end(),
                               [](const Node& n) { return n.pronunciation.isEmpty(); }),
                nodes.end());
}

bool isHyphen(const QString& s) {
    return s == u"―" || s == u"−" || s == u"‐" || s == u"—" || s == u"－";
}
bool isDecimalPoint(const QString& s) { return s == u"．" || s == u"・"; }

// Whether a run of digits reads as one number (positive) or digit by digit (negative), from
// the words around it: a hyphen, a bracket or 番号 beside it makes it a code, a counter after
// it or a decimal point makes it a quantity.
int sequenceScore(const std::vector<Node>& nodes, size_t first, size_t last) {
    int score = 0;
    if (first > 0) {
        const Node& p = nodes[first - 1];
        if (p.group1 == kNumeralPrefix) score += 2;
        if (p.group2 == kCounter || p.group1 == kAdverbial) score += 1;
        const bool numeralBefore = first > 1 && nodes[first - 2].isNumeral();
        if (isDecimalPoint(p.surface)) {
            if (numeralBefore) score -= 5;
        } else if (isHyphen(p.surface) || p.surface == u"）" || p.surface == u"番号") {
            score -= 2;
        } else if (p.surface == u"（") {
            if (numeralBefore) score -= 2;
        }
        if (first > 1 && nodes[first - 2].surface == u"番号") score -= 2;
    }
    if (last + 1 < nodes.size()) {
        const Node& n = nodes[last + 1];
        if (n.group2 == kCounter || n.group1 == kAdverbial) score += 2;
        if (isHyphen(n.surface) || n.surface == u"（" || n.surface == u"番号") {
            score -= 2;
        } else if (n.surface == u"）") {
            if (last + 2 < nodes.size() && nodes[last + 2].isNumeral()) score -= 2;
        } else if (isDecimalPoint(n.surface)) {
            score += 4;
        }
    }
    return score;
}

// A run of digits as a number: 1234 → 千二百三十四, each group of four with its place word;
// 0120 and 05 digit by digit, ゼロイチニーゼロ.
void readSequence(std::vector<Node>& nodes, size_t first, size_t last) {
    const size_t size = last - first + 1;
    if (size <= 1) return;
    // Read digit by digit: a code (by the words around it) or a run that starts with a zero.
    if (sequenceScore(nodes, first, last) < 0 || digitOf(nodes[first])->first == 0) {
        for (size_t i = first; i <= last; ++i) {
            Node& n = nodes[i];
            if (n.surface == u"〇" || n.surface == u"０")
                n.pronunciation = QStringLiteral("ゼロ");
            else if (n.surface == u"二")
                n.pronunciation = QStringLiteral("ニー");
            else if (n.surface == u"五")
                n.pronunciation = QStringLiteral("ゴー");
        }
        return;
    }
    static const std::array<std::pair<const char16_t*, const char16_t*>, 4> kInGroup = {
        {{u"", u""}, {u"十", u"ジュー"}, {u"百", u"ヒャク"}, {u"千", u"セン"}}};
    static const std::pair<const char16_t*, const char16_t*> kGroups[] = {
        {u"", u""},         {u"万", u"マン"}, {u"億", u"オク"},
        {u"兆", u"チョー"}, {u"京", u"ケー"}, {u"垓", u"ガイ"}};
    int index = int(size % 4 == 0 ? 4 : size % 4);
    int group = size > size_t(index) ? int(size - index) / 4 : 0;
    --index;
    if (group >= int(std::size(kGroups))) return;  // past 垓: left digit by digit
    std::vector<Node> out(nodes.begin(), nodes.begin() + first);
    bool have = false;
    for (size_t i = first; i <= last; ++i) {
        Node n = nodes[i];
        const int digit = digitOf(n) ? digitOf(n)->first : -1;
        if (index == 0) {
            if (digit == 0)
                n.pronunciation.clear();
            else
                have = true;
            out.push_back(n);
            if (have && group > 0)
                out.push_back(numeralNode(QString::fromUtf16(kGroups[group].first),
                                          QString::fromUtf16(kGroups[group].second), 2, n.end));
            have = false;
            --group;
        } else {
            if (digit <= 1) n.pronunciation.clear();
            out.push_back(n);
            if (digit > 0) {
                out.push_back(numeralNode(QString::fromUtf16(kInGroup[index].first),
                                          QString::fromUtf16(kInGroup[index].second), 2, n.end));
                have = true;
            }
        }
        if (--index < 0) index = 3;
    }
    const size_t added = out.size() - last - 1;
    out.insert(out.end(), nodes.begin() + last + 1, nodes.end());
    nodes = std::move(out);
    (void)added;
}

// What a counter does to the numeral before it and to its own first sound.
enum class Sound { Same, Voiced, SemiVoiced };
struct CounterClass {
    std::vector<QString> counters;
    std::vector<std::pair<QString, QString>> numeral;  // written numeral → its pronunciation
};

const std::vector<CounterClass>& numeralChanges() {
    static const QString one = QStringLiteral("一"), four = QStringLiteral("四"),
                         six = QStringLiteral("六"), seven = QStringLiteral("七"),
                         eight = QStringLiteral("八"), nine = QStringLiteral("九"),
                         ten = QStringLiteral("十"), hundred = QStringLiteral("百");
    const auto list = [](const char16_t* words) {
        std::vector<QString> out;
        for (const QString& w : QString::fromUtf16(words).split(u' ')) out.push_back(w);
        return out;
    };
    static const std::vector<CounterClass> classes = {
        // 四 ヨ: 四年, 四円
        {list(u"年 円 年間 年生 年代 年度 年版 年余 年来 えん"), {{four, QStringLiteral("ヨ")}}},
        // 四 ヨ, 七 シチ: 四人, 七人
        {list(u"人 人月 人前 人組"),
         {{four, QStringLiteral("ヨ")}, {seven, QStringLiteral("シチ")}}},
        // 四 ヨ, 七 シチ, 九 ク: 四時, 九時
        {list(u"時 時間 時限 時半"),
         {{four, QStringLiteral("ヨ")},
          {seven, QStringLiteral("シチ")},
          {nine, QStringLiteral("ク")}}},
        {list(u"日 日間"), {{seven, QStringLiteral("シチ")}, {nine, QStringLiteral("ク")}}},
        // 四 シ: 四月
        {list(u"月"),
         {{four, QStringLiteral("シ")},
          {seven, QStringLiteral("シチ")},
          {nine, QStringLiteral("ク")}}},
        // 一 イッ, 六 ロッ, 八 ハッ, 十 ジュッ, 百 ヒャッ: 一個, 六本, 八分, 十回
        {list(u"個 階 分 発 本 鉢 口 切れ 箱 か月 か国 か所 か条 か年 カ月 カ国 カ所 カ条 カ年 "
              u"ケ月 ケ国 ケ所 ケ条 ケ年 ヵ月 ヵ国 ヵ所 ヵ条 ヵ年 ヶ月 ヶ国 ヶ所 ヶ条 ヶ年 箇月 "
              u"箇国 箇所 箇条 箇年 個所 価 課 画 回 回目 回戦 回分 角 株 冠 巻 缶 貫 間 基 期 "
              u"機 季 騎 客 脚 球 級 橋 局 曲 句 区 計 桁 校 港 行 項 組 件 軒 言 戸 光年 石 波 "
              u"派 敗 杯 拍 泊 版 犯 班 匹 筆 俵 票 品 分間 片 篇 編 辺 遍 歩 報 方 法 頭身"),
         {{one, QStringLiteral("イッ")},
          {six, QStringLiteral("ロッ")},
          {eight, QStringLiteral("ハッ")},
          {ten, QStringLiteral("ジュッ")},
          {hundred, QStringLiteral("ヒャッ")}}},
        // 一 イッ, 八 ハッ, 十 ジュッ: 一歳, 八冊, 十丁目
        {list(u"． ・ 才 頭 着 足 尺 坪 通り センチ 歳 歳児 作 冊 刷 皿 社 周 周年 週 週間 種 "
              u"首 州 集 宿 所 勝 升 章 色 食 進 寸 世 隻 席 節 戦 線 選 銭 層 相 玉 手 束 体 "
              u"対 卓 反 丁 丁目 通 艇 滴 店 転 点 斗 棟 等 答 得 粒 種類 世紀 子 式 室 セット "
              u"シート シーズン セント サイクル ゾーン"),
         {{one, QStringLiteral("イッ")},
          {eight, QStringLiteral("ハッ")},
          {ten, QStringLiteral("ジュッ")}}},
        // 六 ロッ, 十 ジュッ, 百 ヒャッ: 六キロ
        {list(u"キロ カロリー キログラム キロメートル キロリットル キロワット カラット ガロン "
              u"クラス ケース コース"),
         {{six, QStringLiteral("ロッ")},
          {ten, QStringLiteral("ジュッ")},
          {hundred, QStringLiteral("ヒャッ")}}},
        {list(u"トン"), {{one, QStringLiteral("イッ")}, {ten, QStringLiteral("ジュッ")}}},
        // 十 ジュッ: 十パーセント
        {list(u"％ パーセント ページ 頁 ポイント ポンド 袋 針 柱 房 パック ペア"),
         {{ten, QStringLiteral("ジュッ")}}},
    };
    return classes;
}

struct SoundClass {
    std::vector<QString> counters;
    std::vector<std::pair<QString, Sound>> after;  // written numeral → the counter's sound
};

const std::vector<SoundClass>& soundChanges() {
    const auto list = [](const char16_t* words) {
        std::vector<QString> out;
        for (const QString& w : QString::fromUtf16(words).split(u' ')) out.push_back(w);
        return out;
    };
    const auto after = [](const char16_t* semi, const char16_t* voiced) {
        std::vector<std::pair<QString, Sound>> out;
        for (QChar c : QString::fromUtf16(semi)) out.emplace_back(QString(c), Sound::SemiVoiced);
        for (QChar c : QString::fromUtf16(voiced)) out.emplace_back(QString(c), Sound::Voiced);
        return out;
    };
    static const std::vector<SoundClass> classes = {
        // 一分 イップン, 三分 サンプン, 四分 ヨンプン
        {list(u"分 版 敗 発 拍 鉢 波 派 泊 犯 班 品 分間 分目 片 篇 編 辺 遍 歩 報 方"),
         after(u"一三四六八十百千万何", u"")},
        // 一本 イッポン, 三本 サンボン, 千本 センボン
        {list(u"本 匹 票 俵 箱 本立て 杯 針 柱"), after(u"一六八十百", u"三千万何")},
        // 三軒 サンゲン
        {list(u"軒 石 足 尺 かけ 重ね 件 勺"), after(u"", u"三千万")},
        // 三階 サンガイ
        {list(u"階"), after(u"", u"三")},
    };
    return classes;
}

// The first sound of pronunciation made voiced (カ → ガ) or semi-voiced (ハ → パ).
QString changedSound(const QString& pronunciation, Sound sound) {
    if (pronunciation.isEmpty() || sound == Sound::Same) return pronunciation;
    static const QString plain = QStringLiteral("カキクケコサシスセソタチツテトハヒフヘホ");
    static const QString voiced = QStringLiteral("ガギグゲゴザジズゼゾダヂヅデドバビブベボ");
    static const QString semi = QStringLiteral("パピプペポ");
    const qsizetype at = plain.indexOf(pronunciation[0]);
    if (at < 0) return pronunciation;
    if (sound == Sound::Voiced) return voiced[at] + pronunciation.mid(1);
    if (at < 15) return pronunciation;
    return semi[at - 15] + pronunciation.mid(1);
}

bool contains(const std::vector<QString>& list, const QString& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

void changeNumeralBeforeCounter(Node& numeral, const Node& counter) {
    for (const CounterClass& c : numeralChanges()) {
        if (!contains(c.counters, counter.surface)) continue;
        for (const auto& [written, pronunciation] : c.numeral)
            if (numeral.surface == written) numeral.pronunciation = pronunciation;
        return;
    }
}

void changeCounterAfterNumeral(const Node& numeral, Node& counter) {
    for (const SoundClass& c : soundChanges()) {
        if (!contains(c.counters, counter.surface)) continue;
        for (const auto& [written, sound] : c.after)
            if (numeral.surface == written)
                counter.pronunciation = changedSound(counter.pronunciation, sound);
        return;
    }
}

// Counters read in the native numbers: 一棟 ヒトムネ, 二箱 フタハコ.
bool isNativeCounter(const Node& counter) {
    static const std::pair<const char16_t*, const char16_t*> kNative[] = {
        {u"棟", u"ムネ"},     {u"口", u"クチ"}, {u"月", u"ツキ"}, {u"箱", u"ハコ"},
        {u"通り", u"トオリ"}, {u"坪", u"ツボ"}, {u"束", u"タバ"}, {u"袋", u"フクロ"},
        {u"山", u"ヤマ"},     {u"皿", u"サラ"}, {u"晩", u"バン"}, {u"品", u"シナ"},
        {u"瓶", u"ビン"},     {u"夜", u"ヤ"},   {u"夜", u"ヨ"},   {u"粒", u"ツブ"},
        {u"桁", u"ケタ"},     {u"株", u"カブ"}, {u"筋", u"スジ"}, {u"切れ", u"キレ"},
        {u"幕", u"マク"},     {u"枠", u"ワク"}, {u"針", u"ハリ"}, {u"柱", u"ハシラ"},
        {u"言", u"コト"},     {u"鉢", u"ハチ"}, {u"竿", u"サオ"}, {u"組", u"クミ"}};
    for (const auto& [written, reading] : kNative)
        if (counter.surface == QString::fromUtf16(written) &&
            counter.reading == QString::fromUtf16(reading))
            return true;
    return false;
}

QString dayReading(const QString& numeral) {
    static const QString kDigits = QStringLiteral("一二三四五六七八九十");
    static const char16_t* const kDays[] = {u"イチニチ", u"フツカ", u"ミッカ", u"ヨッカ",
                                            u"イツカ",   u"ムイカ", u"ナノカ", u"ヨーカ",
                                            u"ココノカ", u"トーカ"};
    const qsizetype at = numeral.size() == 1 ? kDigits.indexOf(numeral[0]) : -1;
    return at < 0 ? QString() : QString::fromUtf16(kDays[at]);
}

void readNumerals(std::vector<Node>& nodes) {
    if (std::none_of(nodes.begin(), nodes.end(), [](const Node& n) { return n.isNumeral(); }))
        return;
    // 1,234: a comma between groups of three digits is not spoken.
    for (size_t i = 0; i < nodes.size();) {
        if (!digitOf(nodes[i]) || (i > 0 && digitOf(nodes[i - 1]))) {
            ++i;
            continue;
        }
        std::vector<size_t> commas;
        size_t j = i, groupLength = 0;
        bool wellFormed = true;
        int groups = 0;
        while (true) {
            groupLength = 0;
            while (j < nodes.size() && digitOf(nodes[j])) ++j, ++groupLength;
            if (groups == 0 ? groupLength > 3 : groupLength != 3) wellFormed = false;
            ++groups;
            if (j + 1 < nodes.size() && nodes[j].surface == u"，" && digitOf(nodes[j + 1])) {
                commas.push_back(j);
                ++j;
                continue;
            }
            break;
        }
        if (wellFormed && !commas.empty())
            for (size_t c : commas) nodes[c].pronunciation.clear();
        i = j;
    }
    removeSilent(nodes);
    // Digits written as kanji from here on, each run read as one number.
    for (Node& n : nodes)
        if (const auto d = digitOf(n)) n.surface = d->second;
    for (size_t i = 0; i < nodes.size();) {
        if (!digitOf(nodes[i])) {
            ++i;
            continue;
        }
        size_t last = i;
        while (last + 1 < nodes.size() && digitOf(nodes[last + 1])) ++last;
        const size_t before = nodes.size();
        readSequence(nodes, i, last);
        i = last + 1 + (nodes.size() - before);
    }
    removeSilent(nodes);
    if (nodes.empty()) return;
    // A decimal point: 一．五 イッテンゴ, 〇．五 レーテンゴ.
    for (size_t i = 1; i + 1 < nodes.size(); ++i) {
        Node& n = nodes[i];
        if (!isDecimalPoint(n.surface) || !nodes[i - 1].isNumeral() || !nodes[i + 1].isNumeral())
            continue;
        n.pos = QStringLiteral("名詞");
        n.group1 = QStringLiteral("接尾");
        n.group2 = kCounter;
        n.group3 = kNone;
        n.pronunciation = QStringLiteral("テン");
        n.morae = 2;
        Node& p = nodes[i - 1];
        if (p.surface == u"〇" || p.surface == u"０")
            p.pronunciation = QStringLiteral("レー");
        else if (p.surface == u"二")
            p.pronunciation = QStringLiteral("ニー");
        else if (p.surface == u"五")
            p.pronunciation = QStringLiteral("ゴー");
    }
    for (size_t i = 1; i < nodes.size(); ++i) {
        if (!nodes[i - 1].isNumeral() || !nodes[i].isCounter()) continue;
        changeNumeralBeforeCounter(nodes[i - 1], nodes[i]);
        changeCounterAfterNumeral(nodes[i - 1], nodes[i]);
    }
    // 六百 ロッピャク, 三千 サンゼン, 一兆 イッチョー.
    for (size_t i = 1; i < nodes.size(); ++i) {
        Node& p = nodes[i - 1];
        Node& n = nodes[i];
        if (!p.isNumeral()) continue;
        if (n.surface == u"百" && (p.surface == u"六" || p.surface == u"八"))
            p.pronunciation = p.surface == u"六" ? QStringLiteral("ロッ") : QStringLiteral("ハッ");
        if (n.surface == u"千" || n.surface == u"兆") {
            if (p.surface == u"一") p.pronunciation = QStringLiteral("イッ");
            if (p.surface == u"八") p.pronunciation = QStringLiteral("ハッ");
            if (p.surface == u"十") p.pronunciation = QStringLiteral("ジュッ");
        }
        if (n.surface == u"百" || n.surface == u"千") {
            if (p.surface == u"三" || p.surface == u"何")
                n.pronunciation = changedSound(n.pronunciation, Sound::Voiced);
            if (p.surface == u"六" || p.surface == u"八")
                n.pronunciation = changedSound(n.pronunciation, Sound::SemiVoiced);
        }
    }
    // A single numeral before its counter: 一人 ヒトリ, 二日 フツカ, 一棟 ヒトムネ.
    for (size_t i = 0; i + 1 < nodes.size(); ++i) {
        Node& n = nodes[i];
        Node& next = nodes[i + 1];
        if (!n.isNumeral() || (i > 0 && nodes[i - 1].isNumeral()) || !next.isCounter()) continue;
        if (isNativeCounter(next)) {
            if (n.surface == u"一") n.pronunciation = QStringLiteral("ヒト");
            if (n.surface == u"二") n.pronunciation = QStringLiteral("フタ");
        }
        if (next.surface == u"人" && (n.surface == u"一" || n.surface == u"二")) {
            n.pronunciation =
                n.surface == u"一" ? QStringLiteral("ヒトリ") : QStringLiteral("フタリ");
            next.pronunciation.clear();
        }
        if (next.surface == u"日" || next.surface == u"日間") {
            QString day = dayReading(n.surface);
            if (next.surface == u"日" && n.surface == u"一" && i > 0 &&
                nodes[i - 1].surface.contains(u'月'))
                day = QStringLiteral("ツイタチ");
            if (!day.isEmpty()) {
                n.pronunciation = next.surface == u"日" ? day : day + QStringLiteral("カン");
                next.pronunciation.clear();
            }
        }
    }
    // 十四日 ジューヨッカ, 二十日 ハツカ, 二十四日 ニジューヨッカ.
    for (size_t i = 0; i + 2 < nodes.size(); ++i) {
        if (i > 0 && nodes[i - 1].isNumeral()) continue;
        Node& a = nodes[i];
        Node& b = nodes[i + 1];
        Node& c = nodes[i + 2];
        const bool days = c.surface == u"日" || c.surface == u"日間";
        const QString period = c.surface == u"日間" ? QStringLiteral("カン") : QString();
        if (a.surface == u"十" && b.surface == u"四" && days) {
            a.pronunciation = QStringLiteral("ジューヨッカ") + period;
            b.pronunciation.clear();
            c.pronunciation.clear();
        } else if (a.surface == u"二" && b.surface == u"十" && days) {
            a.pronunciation = QStringLiteral("ハツカ") + period;
            b.pronunciation.clear();
            c.pronunciation.clear();
        } else if (a.surface == u"二" && b.surface == u"十" && c.surface == u"四" &&
                   i + 3 < nodes.size() &&
                   (nodes[i + 3].surface == u"日" || nodes[i + 3].surface == u"日間")) {
            a.pronunciation = QStringLiteral("ニジュー");
            b.pronunciation =
                QStringLiteral("ヨッカ") +
                (nodes[i + 3].surface == u"日間" ? QStringLiteral("カン") : QString());
            c.pronunciation.clear();
            nodes[i + 3].pronunciation.clear();
        }
    }
    removeSilent(nodes);
}

// The dictionary of a folder as MeCab opens it. The program's own dictionary has no resource
// file, which MeCab insists on: it is opened through a folder of ours that links to its files
// beside a resource file that names the sentence marks, the one setting MeCab needs from it.
// The folder is gone once the tagger is made; MeCab keeps the files mapped.
std::unique_ptr<MeCabTagger> openTagger(const QString& dictionary) {
    if (QFileInfo(dictionary + QStringLiteral("/dicrc")).isFile())
        return MeCabTagger::create(dictionary);
    QTemporaryDir folder;
    if (!folder.isValid()) return nullptr;
    for (const char* name : {"char.bin", "matrix.bin", "sys.dic", "unk.dic"}) {
        const QString target = dictionary + u'/' + QLatin1String(name);
        if (!QFileInfo(target).isFile() ||
            !QFile::link(target, folder.filePath(QLatin1String(name))))
            return nullptr;
    }
    QFile resource(folder.filePath(QStringLiteral("dicrc")));
    if (!resource.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        resource.write("bos-feature = BOS/EOS,*,*,*,*,*,*,*,*\n") < 0 || !resource.flush())
        return nullptr;
    resource.close();
    return MeCabTagger::create(folder.path());
}

}  // namespace

QString OpenJTalkFrontEnd::debianDictionary() {
    return QStringLiteral("/var/lib/mecab/dic/open-jtalk/naist-jdic");
}

std::unique_ptr<OpenJTalkFrontEnd> OpenJTalkFrontEnd::create(const QString& dictionary) {
    if (!QFileInfo(dictionary + QStringLiteral("/sys.dic")).isFile()) return nullptr;
    std::unique_ptr<MeCabTagger> tagger = openTagger(dictionary);
    if (!tagger) return nullptr;
    return std::unique_ptr<OpenJTalkFrontEnd>(new OpenJTalkFrontEnd(std::move(tagger)));
}

OpenJTalkFrontEnd::OpenJTalkFrontEnd(std::unique_ptr<MeCabTagger> tagger)
    : m_tagger(std::move(tagger)) {}

OpenJTalkFrontEnd::~OpenJTalkFrontEnd() = default;

QString OpenJTalkFrontEnd::normalised(const QString& text, std::vector<qsizetype>* origin) {
    QString out;
    out.reserve(text.size());
    if (origin) origin->clear();
    const auto from = [&](qsizetype i) {
        if (origin) origin->resize(size_t(out.size()), i);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F) continue;
        if (u < 0x7F) {
            out += widened(c);
            from(i);
        } else if (u >= 0xFF61 && u <= 0xFF9F) {
            // Half-width katakana, with a sound mark after it joined to it.
            QString kana = QString(c).normalized(QString::NormalizationForm_KC);
            if (i + 1 < text.size() && (text[i + 1] == u'ﾞ' || text[i + 1] == u'ﾟ') && u != u'ﾞ' &&
                u != u'ﾟ') {
                const QString joined =
                    (kana + QString(text[i + 1]).normalized(QString::NormalizationForm_KC))
                        .normalized(QString::NormalizationForm_C);
                if (joined.size() == 1) kana = joined;
                out += kana;
                from(i++);
                continue;
            }
            out += kana;
            from(i);
        } else {
            out += c;
            from(i);
        }
    }
    if (origin) origin->push_back(text.size());
    return out;
}

std::vector<OpenJTalkFrontEnd::Word> OpenJTalkFrontEnd::analyse(const QString& text) {
    std::lock_guard lock(m_mutex);
    return analyseLocked(text);
}

std::vector<OpenJTalkFrontEnd::Word> OpenJTalkFrontEnd::analyseLocked(const QString& text) {
    std::vector<Node> nodes;
    std::vector<qsizetype> origin;
    const QString made = normalised(text, &origin);
    qsizetype at = 0;
    for (const MeCabTagger::Word& w : m_tagger->parse(made)) {
        const qsizetype found = made.indexOf(w.surface, at);
        const qsizetype begin = found < 0 ? at : found;
        at = begin + w.surface.size();
        const QStringList& f = w.features;
        const QString accent = f.value(kAccentField);
        const QStringList readings = field(f, kReadingField).split(u':');
        const QStringList pronunciations = field(f, kPronunciationField).split(u':');
        Node n{w.surface,
               field(f, 0),
               field(f, 1),
               field(f, 2),
               field(f, 3),
               readings.join(QString()),
               pronunciations.join(QString()),
               moraeOf(accent),
               w.known,
               origin[size_t(std::min(begin, made.size()))],
               origin[size_t(std::min(at, made.size()))]};
        // Control characters the program leaves out belong to no word.
        while (n.end > n.begin && text[n.end - 1].unicode() < 0x20) --n.end;
        nodes.push_back(n);
    }
    // A word the dictionary gives no morae (a symbol, an unknown word): its kana and letters
    // as they sound, else a pause.
    for (Node& n : nodes) {
        if (n.morae > 0) continue;
        QString sound;
        for (QChar c : n.surface) sound += kanaSound(c);
        if (!sound.isEmpty()) {
            n.pronunciation = sound;
            n.reading = sound;
            n.morae = int(sound.size());
            n.pos = kFiller;
            n.group1 = n.group2 = n.group3 = kNone;
        } else if (n.surface == kQuestion) {
            n.pronunciation = kQuestion;
        } else {
            n.pronunciation = kPause;
            n.pos = kSymbol;
        }
    }
    for (size_t i = 0; i + 1 < nodes.size(); ++i) {
        Node& n = nodes[i];
        Node& next = nodes[i + 1];
        // The ウ of an auxiliary after a verb lengthens it: 行こう イコー.
        if (next.pronunciation == u"ウ" && next.pos == u"助動詞" &&
            (n.pos == u"動詞" || n.pos == u"助動詞") && n.morae > 0)
            next.pronunciation = QStringLiteral("ー");
        if (n.pos == u"助動詞" && next.surface == kQuestion) {
            if (n.surface == u"です") n.pronunciation = QStringLiteral("デス");
            if (n.surface == u"ます") n.pronunciation = QStringLiteral("マス");
        }
    }
    readNumerals(nodes);
    std::vector<Word> words;
    words.reserve(nodes.size());
    for (const Node& n : nodes) {
        QString pronunciation = n.pronunciation;
        pronunciation.remove(u'’');
        words.push_back({n.surface, n.pos, n.group1, n.group2, n.group3, n.reading, pronunciation,
                         n.known, n.begin, n.end});
    }
    return words;
}

QString OpenJTalkFrontEnd::reading(const QString& text) {
    std::lock_guard lock(m_mutex);
    // As the synthesiser hands a line to the program: one line.
    QString line = text;
    line.replace(u'\r', u' ').replace(u'\n', u' ').replace(QChar(0), u' ');
    std::vector<Word> words = analyseLocked(line);
    // A katakana ヘ read as the particle: the line again with 屁 for it, which reads ヘ.
    QString again;
    bool changed = false;
    for (const Word& w : words) {
        if (w.surface.count(u'ヘ') > w.pronunciation.count(u'ヘ')) {
            again += QString(w.surface).replace(u'ヘ', u'屁');
            changed = true;
        } else {
            again += w.surface;
        }
    }
    if (changed) words = analyseLocked(again);
    QString out;
    for (const Word& w : words) out += w.pronunciation;
    return out;
}
