#pragma once
// What a host call gives back: its value, or the host's error, never an
// exception. The error is the errno value the host reported, which the
// console turns into a failure condition (machine/failure.h).
//
//   Result<Descriptor> opened = host.open_for_reading(path);
//   if (!opened.ok()) return opened.error();
//   if (const Error error = host.sync(opened.value()).error()) return error;

#include <optional>
#include <utility>

namespace host {

// An errno value; none (0) when nothing failed. True when something did.
struct Error {
    int number = 0;
    explicit operator bool() const { return number != 0; }
};

template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    // A failure: error must hold an errno value.
    Result(Error error) : error_(error) {}

    bool ok() const { return !error_; }
    Error error() const { return error_; }
    // Only when ok().
    T& value() & { return *value_; }
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }

private:
    std::optional<T> value_;
    Error error_;
};

// A call that gives nothing back but whether it was done: done when its
// error is none.
template <>
class Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(error) {}

    bool ok() const { return !error_; }
    Error error() const { return error_; }

private:
    Error error_;
};

using Done = Result<void>;

}  // namespace host
