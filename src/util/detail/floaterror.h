// The error of the calculation that the user sees: a floating-point fault of
// the extended arithmetic, carrying the German message. It is the only one
// that ordinary and absurd inputs reach; besides it a slow path of the math
// functions may raise RoundingUndecided (detail/roundedfunctions.h), a limit
// of this implementation that no known argument reaches, and any allocation
// std::bad_alloc.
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
