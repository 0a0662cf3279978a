/*
 * Sends log lines to spdlog sinks and then to registered observers. The level shortcuts and the
 * formatting path all end in Write, which looks up the state for the calling thread, logs the text
 * and notifies the observers. That state holds the logger, its console sink and the observer list,
 * and is built on first use. A separate thread has its own, so sinks and observers added elsewhere
 * do not see its lines.
 */
#include "platform/base/Log.h"

#include "platform/base/ThreadOwned.h"

#include <fmt/args.h>
#include <fmt/format.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {
namespace {

// The console sink is also held outside the logger so that it can be silenced on its own.
struct LogState {
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::sink> console;
    std::vector<Log::Observer*> observers;
    std::mutex observerMutex;

    LogState() {
        console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        logger = std::make_shared<spdlog::logger>("ringshot", console);
        logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
        logger->set_level(spdlog::level::info);
        // Warnings and errors are flushed at once; info lines may wait in a buffer.
        logger->flush_on(spdlog::level::warn);
    }
};

LogState& State() {
    // A game on a thread of its own logs into sinks of its own.
    if (IsSeparateThread()) {
        // Lives as long as its thread, and needs its sinks and observers added from that thread.
        static thread_local LogState own;
        return own;
    }
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    // Reached only by a value outside the enumerators.
    return spdlog::level::info;
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    // The text goes in as an argument, not as the format, so braces in it are printed as they are.
    state.logger->log(ToSpd(level), "{}", text);
    std::vector<Observer*> observers;
    {
        std::lock_guard lock(state.observerMutex);
        // Observers are called from a copy after the lock is released, so OnLogLine can log, or
        // add and remove observers, without locking the same mutex twice.
        observers = state.observers;
    }
    LogLine line{level, std::string(text)};
    for (Observer* observer : observers) observer->OnLogLine(line);
}

void Log::Format(LogLevel level, std::string_view format, std::initializer_list<LogArgument> args) {
    // The number and kinds of the arguments are known only at run time here, so they are collected
    // in a dynamic store.
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const LogArgument& arg : args) {
        switch (arg.kind()) {
            case LogArgument::Kind::Bool:
                store.push_back(arg.boolean());
                break;
            case LogArgument::Kind::Char:
                store.push_back(arg.character());
                break;
            case LogArgument::Kind::Signed:
                store.push_back(arg.signedNumber());
                break;
            case LogArgument::Kind::Unsigned:
                store.push_back(arg.unsignedNumber());
                break;
            case LogArgument::Kind::Float:
                store.push_back(arg.floatNumber());
                break;
            case LogArgument::Kind::Double:
                store.push_back(arg.doubleNumber());
                break;
            case LogArgument::Kind::Text:
                store.push_back(fmt::string_view(arg.text().data(), arg.text().size()));
                break;
            case LogArgument::Kind::Pointer:
                store.push_back(arg.pointer());
                break;
        }
    }
    std::string text;
    try {
        text = fmt::vformat(fmt::string_view(format.data(), format.size()), store);
    } catch (const fmt::format_error&) {
        // The compile-time check counts fields but not their specifiers, so "{:d}" given a text
        // ends up here.
        text = std::string(format);  // a malformed placeholder: the text as written
    }
    Write(level, text);
}

bool Log::AddFileSink(const std::string& path) {
    try {
        // The false means do not truncate: earlier contents of the file stay.
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
        // Set on the sink itself, adding the date that the console pattern leaves out. Setting a
        // pattern on the logger later would replace it.
        sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        State().logger->sinks().push_back(sink);
        return true;
    } catch (const spdlog::spdlog_ex&) {
        return false;
    }
}

void Log::SetConsoleEnabled(bool enabled) {
    // Changes the level of this one sink, so files and observers still get every line.
    State().console->set_level(enabled ? spdlog::level::trace : spdlog::level::off);
}

// Only the pointer is kept; the observer has to be removed before it is destroyed.
void Log::AddObserver(Observer* observer) {
    std::lock_guard lock(State().observerMutex);
    State().observers.push_back(observer);
}

void Log::RemoveObserver(Observer* observer) {
    std::lock_guard lock(State().observerMutex);
    auto& list = State().observers;
    list.erase(std::remove(list.begin(), list.end(), observer), list.end());
}

}  // namespace engine
