#pragma once
// The application log: three levels, one line per message, on spdlog.
// Game code logs fixed texts, or texts with fmt-style {} fields filled from the arguments:
// Log::Warning("Layer {} does not exist", layer). The formatting runs in Log.cpp, so this
// header stays light; the fields are counted against the arguments at compile time.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// One captured log line.
struct LogLine {
    LogLevel level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

/// One argument of a formatted line, kept as the kind of value the formatter prints.
class LogArgument {
public:
    enum class Kind { Bool, Char, Signed, Unsigned, Float, Double, Text, Pointer };

    template <typename T>
    LogArgument(const T& value) {  // NOLINT: converts every argument of a log call
        if constexpr (std::is_same_v<T, bool>) {
            kind_ = Kind::Bool;
            boolean_ = value;
        } else if constexpr (std::is_same_v<T, char>) {
            kind_ = Kind::Char;
            character_ = value;
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            kind_ = Kind::Signed;
            signed_ = value;
        } else if constexpr (std::is_integral_v<T>) {
            kind_ = Kind::Unsigned;
            unsigned_ = value;
        } else if constexpr (std::is_same_v<T, float>) {
            kind_ = Kind::Float;
            float_ = value;
        } else if constexpr (std::is_same_v<T, double>) {
            kind_ = Kind::Double;
            double_ = value;
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            kind_ = Kind::Text;
            text_ = std::string_view(value);
        } else if constexpr (std::is_same_v<T, std::nullptr_t> ||
                             (std::is_pointer_v<T> && std::is_void_v<std::remove_pointer_t<T>>)) {
            kind_ = Kind::Pointer;
            pointer_ = value;
        } else {
            static_assert(sizeof(T) == 0, "log arguments are booleans, characters, numbers, texts or void*");
        }
    }

    Kind kind() const { return kind_; }
    bool boolean() const { return boolean_; }
    char character() const { return character_; }
    long long signedNumber() const { return signed_; }
    unsigned long long unsignedNumber() const { return unsigned_; }
    float floatNumber() const { return float_; }
    double doubleNumber() const { return double_; }
    std::string_view text() const { return text_; }
    const void* pointer() const { return pointer_; }

private:
    Kind kind_;
    union {
        bool boolean_;
        char character_;
        long long signed_;
        unsigned long long unsigned_;
        float float_;
        double double_;
        const void* pointer_;
    };
    std::string_view text_;
};

/// A format text whose {} fields match the number of arguments; checked when the call compiles.
template <typename... Args>
class LogFormat {
public:
    template <typename S>
    requires std::is_convertible_v<const S&, std::string_view>
    consteval LogFormat(const S& text) : text_(text) {  // NOLINT: a literal becomes a format
        if (CountFields(text_) != static_cast<int>(sizeof...(Args))) FieldsDoNotMatchTheArguments();
    }
    std::string_view text() const { return text_; }

private:
    // Not constexpr: reaching it makes the call fail to compile.
    static void FieldsDoNotMatchTheArguments() {}
    /// The number of replacement fields; -1 for an unmatched brace.
    static constexpr int CountFields(std::string_view text) {
        int fields = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '{') {
                if (i + 1 < text.size() && text[i + 1] == '{') {
                    ++i;
                    continue;
                }
                const std::size_t close = text.find('}', i);
                if (close == std::string_view::npos) return -1;
                ++fields;
                i = close;
            } else if (text[i] == '}') {
                if (i + 1 < text.size() && text[i + 1] == '}') {
                    ++i;
                    continue;
                }
                return -1;
            }
        }
        return fields;
    }
    std::string_view text_;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    template <typename... Args>
    static void Info(LogFormat<std::type_identity_t<Args>...> format, const Args&... args) {
        Format(LogLevel::Info, format.text(), {LogArgument(args)...});
    }
    template <typename... Args>
    static void Warning(LogFormat<std::type_identity_t<Args>...> format, const Args&... args) {
        Format(LogLevel::Warning, format.text(), {LogArgument(args)...});
    }
    template <typename... Args>
    static void Error(LogFormat<std::type_identity_t<Args>...> format, const Args&... args) {
        Format(LogLevel::Error, format.text(), {LogArgument(args)...});
    }
    /// Fills the {} fields of `format` from `args` (as fmt does) and writes the line.
    static void Format(LogLevel level, std::string_view format, std::initializer_list<LogArgument> args);

    /// Also writes every line to `path` (appending). Returns false when the file cannot be opened.
    static bool AddFileSink(const std::string& path);
    /// Silences or restores the console output (tests keep it quiet).
    static void SetConsoleEnabled(bool enabled);

    /// Observers see every line after it was written (the log console; capture in tests).
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void OnLogLine(const LogLine& line) = 0;
    };
    static void AddObserver(Observer* observer);
    static void RemoveObserver(Observer* observer);
};

}  // namespace engine
