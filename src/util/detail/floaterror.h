// The one kind of error the calculation can raise: a floating-point fault of
// the extended arithmetic, carrying the German message the user sees.
#pragma once

#include <exception>

namespace pivek {

enum class FloatErrorKind { Overflow, InvalidOperation, DivisionByZero };

class FloatError : public std::exception {
  public:
    explicit FloatError(FloatErrorKind kind) noexcept : kind_(kind) {}

    FloatErrorKind kind() const noexcept { return kind_; }

    // "Gleitkommaüberlauf", "Ungültige Gleitkommaoperation" or
    // "Gleitkommadivision durch Null", UTF-8 encoded, without a full stop.
    const char* what() const noexcept override;

  private:
    FloatErrorKind kind_;
};

} // namespace pivek
