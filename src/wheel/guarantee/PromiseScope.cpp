/*
 * Builds walker scopes for a request: selection and bankers become number masks, at least m
 * selected numbers are required, and each traced number gets its own trace bit by position.
 */
#include "wheel/guarantee/PromiseScope.h"

namespace quorbel {

std::uint64_t NumbersMask(const QVector<qint32> &numbers)
{
    std::uint64_t mask = 0;
    for (qint32 x : numbers)
        if (x >= 1 && x <= 40)
            mask |= std::uint64_t(1) << x;
    return mask;
}

namespace {

DrawScope ScopeTracing(const WheelRequest &request, const QVector<qint32> &traced)
{
    DrawScope scope;
    scope.selection = NumbersMask(request.numbers);
    scope.required = NumbersMask(request.bankers);
    scope.atLeast = request.guarantee.match;
    for (int i = 0; i < traced.size(); ++i)
        scope.traceBit[std::size_t(traced[i])] = std::uint32_t(1) << i;
    return scope;
}

} // namespace

DrawScope PromiseScope(const WheelRequest &request)
{
    return ScopeTracing(request, SortedNumbers(request.numbers));
}

DrawScope DragScope(const WheelRequest &request)
{
    return ScopeTracing(request, DragWheelOf(request).drag);
}

} // namespace quorbel
