#pragma once
// The one error shape of fallible engine calls: a value, or a message saying what went wrong.

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace engine {

// What went wrong, in words for the log or the player's parent.
struct Error {
    std::string message;
};

// `return fail("cannot read x")` from a function returning any Result.
inline Error fail(std::string message) { return Error{std::move(message)}; }

// Reading the value of a failed result (or the error of a good one) is a programming fault.
class BadResultAccess : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return checked_value(); }
    const T& value() const& { return const_cast<Result*>(this)->checked_value(); }
    T&& value() && { return std::move(checked_value()); }
    T* operator->() { return &checked_value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return checked_value(); }
    const T& operator*() const& { return value(); }
    T value_or(T fallback) const& { return ok() ? std::get<0>(state_) : std::move(fallback); }

    const std::string& error() const {
        if (ok()) throw BadResultAccess("a good result has no error");
        return std::get<1>(state_).message;
    }

private:
    T& checked_value() {
        if (!ok()) throw BadResultAccess("result holds an error: " + std::get<1>(state_).message);
        return std::get<0>(state_);
    }

    std::variant<T, Error> state_;
};

// Success without a value, or an error.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)) {}

    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const {
        if (ok()) throw BadResultAccess("a good result has no error");
        return error_->message;
    }

private:
    std::optional<Error> error_;
};

}  // namespace engine
