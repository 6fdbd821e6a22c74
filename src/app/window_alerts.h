#pragma once

// The window's "Notice" question with "Yes" and "NO" as the controllers take
// it: true for Yes; none for anything else, and once the window is gone.

#include <QCoroTask>

#include <functional>
#include <optional>
#include <string>

namespace kelth {

class DialogService;

using ConfirmAlertPort = std::function<QCoro::Task<std::optional<bool>>(std::string text)>;
ConfirmAlertPort confirmAlertPort(DialogService& dialogs);

}  // namespace kelth
