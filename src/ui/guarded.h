#pragma once
// Start-up and close run as steps that must not stop one another: a step that fails
// (out of memory, a container past its limit) is given up and the next one still runs.

#include <exception>

namespace ui {

template <typename Step> void guarded(Step &&step) {
    try {
        step();
    } catch (const std::exception &) {
        // The step is lost, not the program: nothing in it is worth more than the steps
        // after it (saving the settings, the user tables, the autostart entry).
    }
}

} // namespace ui
