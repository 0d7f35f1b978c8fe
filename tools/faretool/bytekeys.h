#pragma once
// Maps keyed by a feed's ids as the bytes the file holds ("0391_A"), looked up by a view of a
// row's field without making a string of it: the import looks up a stop or a trip for each of
// millions of rows of stop_times.txt.
//   ByteKeyMap<int> stops;  stops.emplace("0391_A", 0);  stops.find(std::string_view(field))
#include <QByteArrayView>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

struct ByteKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

template <typename T>
using ByteKeyMap = std::unordered_map<std::string, T, ByteKeyHash, std::equal_to<>>;

inline std::string_view byteKey(QByteArrayView bytes) {
    return std::string_view(bytes.data(), size_t(bytes.size()));
}
