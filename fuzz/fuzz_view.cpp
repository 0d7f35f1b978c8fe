// The board's view file as the start-up reads it: what is taken is written and read back the
// same, and a scale outside the zoom steps is never taken.
#include "board/boardscale.h"
#include "board/boardview.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<BoardView> view = boardview::parse(bytes);
    if (!view) return 0;
    if (!boardscale::isStep(view->scalePercent)) __builtin_trap();
    if (boardview::parse(boardview::encode(*view)) != view) __builtin_trap();
    return 0;
}
