#pragma once

// TAG_BTN: the role of a button, handed to its owner's callback_btn. Only BACK is shared by every
// screen (the device back key delivers it too); screens give other values their own meaning by
// casting from int.
enum class TAG_BTN : int {
    BACK = 1,
};
