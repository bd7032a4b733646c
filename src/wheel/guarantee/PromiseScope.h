#pragma once

#include "wheel/guarantee/DrawWalker.h"
#include "wheel/guarantee/WheelRequest.h"

namespace quorbel {

// The draws a request's promise speaks of, for the walker: every banker drawn and at
// least m drawn numbers among the selection. The trace follows the selection: bit i for
// the i-th selected number in ascending order.
DrawScope PromiseScope(const WheelRequest &request);

// The same draws, with the trace following the drag numbers only (bit i for the i-th
// drag number in ascending order; bankers leave no bit).
DrawScope DragScope(const WheelRequest &request);

// Bit x for each number x.
std::uint64_t NumbersMask(const QVector<qint32> &numbers);

} // namespace quorbel
