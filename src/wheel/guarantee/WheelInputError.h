#pragma once

#include "platform/AppError.h"

namespace quorbel {

// Input a player can correct (a banker not selected, an empty range, a guarantee that
// cannot hold ...): the message is Chinese and meant to be shown as it is. The window
// shows it in a message box, the command line prints it and exits with status 2.
class WheelInputError : public AppError
{
public:
    using AppError::AppError;
};

} // namespace quorbel
