/*
 * Turns a text script into events and plays them. Parsing is all or nothing: the first bad line
 * ends it with an error. The runner's constructor queues taps, holds, keys and drags in the input
 * source up front, while press and quit wait in a map by frame until PollInput() reaches their
 * frame, because they act on the running game.
 */
#include "InputScript.h"

#include "TerminalText.h"

#include "platform/base/EnumReflection.h"
#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/time/Time.h"
#include "platform/ui/UiEventDispatcher.h"

#include <sstream>

namespace ringshot {

std::optional<std::vector<ScriptEvent>> ParseInputScript(const std::string& text, std::string& error) {
    std::vector<ScriptEvent> events;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number in an error matches the script as
        // written.
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string verb;
        ScriptEvent e;
        if (!(words >> e.frame)) {
            // Only a line of blanks is skipped, with \r allowed for Windows line ends. Text such
            // as "tap 0.5 0.5", or a number too large for an int, goes on to the error.
            if (words.eof() && line.find_first_not_of(" \t\r") == std::string::npos) continue;  // blank
            error = "script line " + std::to_string(number) + ": expected a frame number first: \"" +
                    TerminalText(line) + "\"";
            return std::nullopt;
        }
        // Frames start at 1. Once ok is false no verb branch matches, and the last else leaves it
        // false.
        bool ok = e.frame > 0 && static_cast<bool>(words >> verb);
        auto inUnit = [](float v) { return v >= 0.0f && v <= 1.0f; };
        if (ok && verb == "tap") {
            e.kind = ScriptEvent::Kind::Tap;
            ok = (words >> e.x >> e.y) && inUnit(e.x) && inUnit(e.y);
        } else if (ok && verb == "hold") {
            e.kind = ScriptEvent::Kind::Hold;
            ok = (words >> e.x >> e.y >> e.frames) && inUnit(e.x) && inUnit(e.y) && e.frames > 0;
        } else if (ok && verb == "press") {
            e.kind = ScriptEvent::Kind::Press;
            ok = static_cast<bool>(words >> e.name);
        } else if (ok && verb == "key") {
            e.kind = ScriptEvent::Kind::Key;
            std::string key;
            ok = static_cast<bool>(words >> key);
            if (ok) {
                auto parsed = engine::EnumInfo<engine::KeyCode>::Parse(key);
                // The name is tried as written first; then a single letter is tried in upper case
                // ("a" as "A") and a digit with a prefix ("5" as "Alpha5").
                if (!parsed && key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0])))
                    parsed = engine::EnumInfo<engine::KeyCode>::Parse(
                        std::string(1, static_cast<char>(std::toupper(key[0]))));
                if (!parsed && key.size() == 1 && std::isdigit(static_cast<unsigned char>(key[0])))
                    parsed = engine::EnumInfo<engine::KeyCode>::Parse("Alpha" + key);
                ok = parsed.has_value();
                if (parsed) e.key = *parsed;
            }
        } else if (ok && verb == "drag") {
            e.kind = ScriptEvent::Kind::Drag;
            ok = (words >> e.x >> e.y >> e.x2 >> e.y2 >> e.frames) && inUnit(e.x) && inUnit(e.y) &&
                 inUnit(e.x2) && inUnit(e.y2) && e.frames > 0;
        } else if (ok && verb == "quit") {
            e.kind = ScriptEvent::Kind::Quit;
        } else {
            ok = false;
        }
        std::string extra;
        // Leftover words reject the line, so a button name with a space can't be pressed: "10
        // press Play Now" fails on "Now".
        if (ok && (words >> extra)) ok = false;
        if (!ok) {
            error = "script line " + std::to_string(number) + " is not a valid event: \"" +
                    TerminalText(line) + "\"";
            return std::nullopt;
        }
        events.push_back(e);
    }
    return events;
}

InputScriptRunner::InputScriptRunner(std::vector<ScriptEvent> events, engine::ScriptedInputSource& input) {
    for (const ScriptEvent& e : events) {
        // A tap at 0.1 from the top becomes 0.9 from the bottom; a drag's end needs the same flip
        // below.
        const float y = 1.0f - e.y;  // scripts count from the top, the input model from the bottom
        switch (e.kind) {
            case ScriptEvent::Kind::Tap:
                input.Tap(e.frame, e.x, y);
                break;
            case ScriptEvent::Kind::Hold:
                input.Hold(e.frame, e.x, y, e.frames);
                break;
            case ScriptEvent::Kind::Key:
                input.KeyPress(e.frame, e.key);
                break;
            case ScriptEvent::Kind::Drag:
                input.Drag(e.frame, {e.x, y}, {e.x2, 1.0f - e.y2}, e.frames);
                break;
            case ScriptEvent::Kind::Press:
            case ScriptEvent::Kind::Quit:
                // A multimap keeps entries with equal keys in the order they were added, so events
                // of one frame run in script order.
                actions_.emplace(e.frame, e);
                break;
        }
    }
}

void InputScriptRunner::PollInput() {
    const int frame = engine::Time::frameCount();
    // Matches the exact frame number, so an event whose frame has already passed does not run
    // late.
    auto [begin, end] = actions_.equal_range(frame);
    for (auto it = begin; it != end; ++it) {
        const ScriptEvent& e = it->second;
        if (e.kind == ScriptEvent::Kind::Quit) {
            engine::Application::Quit();
            // Goes on to the frame's remaining events, so a press after a quit on the same frame
            // is still tried.
            continue;
        }
        engine::SceneObject* target = engine::SceneObject::Find(e.name);
        engine::UiEventDispatcher* dispatcher = engine::UiEventDispatcher::current();
        // A failed press is logged and the script carries on, so a run can finish with presses
        // that did nothing.
        if (!target || !dispatcher || !dispatcher->Click(*target))
            engine::Log::Error("Script frame {}: no visible button named \"{}\" to press", frame,
                               TerminalText(e.name));
    }
}

}  // namespace ringshot
