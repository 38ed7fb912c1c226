#pragma once
// A value, or the reason there is none: how every step that can fail for a reason the user
// should read (a bad argument, a device that cannot be opened) returns.

#include <optional>
#include <string>
#include <utility>

namespace vfd {

// The reason a step failed, on its way into a Result.
struct Failure {
  std::string reason;
};

template <typename T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}                    // NOLINT: implicit
  Result(Failure failure) : reason_(std::move(failure.reason)) {}  // NOLINT: implicit

  explicit operator bool() const { return value_.has_value(); }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  // Why there is no value; empty when there is one.
  const std::string& Reason() const { return reason_; }

 private:
  std::optional<T> value_;
  std::string reason_;
};

}  // namespace vfd
