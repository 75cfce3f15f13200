/*
 * Holds either a value or an Error, to be asked with ok() before one of them is read. The general
 * template keeps both in one variant; the void form keeps an optional error, where empty means
 * success. Both convert implicitly from Error, so a function can return another result's error()
 * as its own.
 */
#pragma once
// A value or an error, for operations that fail softly with context.
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace zentyr::base {

struct Error {
    int code = 0;         // the caller's code, 0 never means failure here
    std::string message;  // what failed, naming the file or object it concerns
};

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(Error error) : m_state(std::move(error)) {}

    static Result failure(int code, std::string message) { return Result(Error{code, std::move(message)}); }

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }

    // Throws std::bad_variant_access on a failed result; valueOr() is the form that needs no check
    // first.
    const T& value() const& { return std::get<T>(m_state); }
    T& value() & { return std::get<T>(m_state); }
    T&& value() && { return std::get<T>(std::move(m_state)); }
    T valueOr(T fallback) const { return ok() ? value() : std::move(fallback); }

    const Error& error() const { return std::get<Error>(m_state); }
    int code() const { return ok() ? 0 : error().code; }

private:
    std::variant<T, Error> m_state;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : m_error(std::move(error)) {}
    static Result success() { return Result(); }
    static Result failure(int code, std::string message) { return Result(Error{code, std::move(message)}); }

    bool ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return ok(); }
    // Call it after a failure only: on success the optional is empty and dereferencing it is
    // undefined.
    const Error& error() const { return *m_error; }
    int code() const { return ok() ? 0 : m_error->code; }

private:
    std::optional<Error> m_error;
};

using Status = Result<void>;

}  // namespace zentyr::base
