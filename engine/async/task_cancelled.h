#pragma once
// Thrown into whoever awaits a task that was cancelled because its owner died (or the engine shut down).

#include <exception>

namespace engine {

class TaskCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "task cancelled: its owner is gone"; }
};

}  // namespace engine
