#pragma once
// A component that runs the states of one enumeration.
//
// The derived component registers its handlers by name in its RS_DEFINE block:
//   type.Method("EnterWalk", &Bob::EnterWalk).Method("UpdateWalk", &Bob::UpdateWalk);
// For a member named N the handlers are "Enter"N(previous), "Update"N(), "FixedUpdate"N(),
// "LateUpdate"N() and "Exit"N(next). They are looked up once, when the machine is initialized;
// every engine step afterwards is one call of the handler bound to the current state.
//
// Member names and values come from engine::EnumInfo, so the enumeration's values must lie in
// engine::kEnumMin..engine::kEnumMax.

#include "platform/base/EnumReflection.h"
#include "platform/base/Log.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfo.h"

#include <algorithm>
#include <concepts>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ZarvoGame::FiniteStateMachineSystem {

template <typename TState>
class FiniteStateMachine : public engine::Behaviour {
    static_assert(std::is_enum_v<TState>, "states are the members of an enumeration");

public:
    /// A handler found by name; null stands for the do-nothing default.
    using Handler = const engine::MethodInfo*;

    /// Everything the machine knows about one state.
    struct State {
        TState name{};
        Handler updateMethod = nullptr;
        Handler fixedUpdateMethod = nullptr;
        Handler lateUpdateMethod = nullptr;
        Handler enterMethod = nullptr;  ///< receives the state being left
        Handler exitMethod = nullptr;   ///< receives the state being entered
        bool forceTransition = false;   ///< every change out of this state is allowed
        std::vector<TState> transitions;
    };

    /// The current state; empty until the machine is initialized.
    std::optional<TState> CurrentState() const {
        if (!currentState_) return std::nullopt;
        return currentState_->name;
    }

    /// Changes to `newState`, running the exit handler of the current state, then the enter
    /// handler of the new one. Refused (false) when not allowed by the table unless forced,
    /// and while another change's handlers run.
    bool ChangeCurrentState(TState newState, bool forceTransition = false) {
        if (!Initialized()) return false;
        if (inTransition_) {
            if (debugMode_)
                engine::Log::Warning(TypeName() + " requests transition to state " + StateName(newState) +
                                     " when still transitioning.");
            return false;
        }
        State* next = FindState(newState);
        if ((!forceTransition && !IsLegalTransition(currentState_->name, newState)) || !next) {
            engine::Log::Error(TypeName() + " requests transition: " + StateName(currentState_->name) +
                               " -> " + StateName(newState) + " is not a defined transition.");
            return false;
        }
        if (debugMode_)
            engine::Log::Info(TypeName() + " transition: " + StateName(currentState_->name) + " -> " +
                              StateName(newState) + ".");

        State* previous = currentState_;
        inTransition_ = true;
        CallWithState(previous->exitMethod, next->name);
        CallWithState(next->enterMethod, previous->name);
        currentState_ = next;
        inTransition_ = false;
        BindStepHandlers(*next);
        return true;
    }

    // The engine steps; a derived component that overrides one calls this version to run the
    // current state's handler.
    void Update() override { Call(onUpdate_); }
    void FixedUpdate() override { Call(onFixedUpdate_); }
    void LateUpdate() override { Call(onLateUpdate_); }

protected:
    /// Registers every member of the enumeration, binds its handlers, enters `initialState`.
    template <typename T = TState>
    requires std::same_as<T, TState>
    void InitializeFiniteStateMachine(T initialState, bool debug) {
        if (initialized_) {
            engine::Log::Error("The FiniteStateMachine component on " + TypeName() +
                               " is already initialized.");
            return;
        }
        initialized_ = true;
        states_.clear();
        // As registered: the flag ends as the result of the last registration.
        for (const auto& member : engine::EnumInfo<TState>::Members())
            initialized_ = CreateNewState(static_cast<TState>(member.value));

        State* initial = FindState(initialState);
        if (!initial) {
            // Nothing to enter: stay uninitialized rather than run without a current state.
            engine::Log::Error(TypeName() + ": the initial state " + StateName(initialState) +
                               " is not a member of the state enumeration.");
            initialized_ = false;
            states_.clear();
            return;
        }
        currentState_ = initial;
        debugMode_ = debug;
        // The initial enter is an enter handler like any other: a change it asks for is refused.
        inTransition_ = true;
        CallWithState(initial->enterMethod, initial->name);
        inTransition_ = false;
        BindStepHandlers(*initial);
        if (debugMode_)
            engine::Log::Info("FiniteStateMachine : " + TypeName() + " initialized with " +
                              StateName(initial->name) + " state.");
    }

    /// Adds the allowed targets of `sourceState` (duplicates are logged and skipped) and sets
    /// whether every change out of it is allowed. False when not initialized or not registered.
    bool AddTransitionsToState(TState sourceState, std::span<const TState> transitions,
                               bool forceTransition = false) {
        if (!Initialized()) return false;
        State* source = FindState(sourceState);
        if (!source) return false;
        source->forceTransition = forceTransition;
        for (TState target : transitions) {
            if (std::find(source->transitions.begin(), source->transitions.end(), target) !=
                source->transitions.end()) {
                engine::Log::Error("State: " + StateName(sourceState) +
                                   " already contains a transition for " + StateName(target) + " in " +
                                   TypeName() + ".");
                continue;
            }
            source->transitions.push_back(target);
        }
        return true;
    }
    bool AddTransitionsToState(TState sourceState, std::initializer_list<TState> transitions,
                               bool forceTransition = false) {
        return AddTransitionsToState(
            sourceState, std::span<const TState>(transitions.begin(), transitions.size()), forceTransition);
    }

    /// True when both states are registered and the table (or the source's force flag) allows the change.
    bool IsLegalTransition(TState fromState, TState toState) {
        if (!Initialized()) return false;
        const State* from = FindState(fromState);
        if (!from || !FindState(toState)) return false;
        return from->forceTransition || std::find(from->transitions.begin(), from->transitions.end(),
                                                  toState) != from->transitions.end();
    }

    /// The registered record of `state`, or null (lets a derived component read its table).
    const State* FindStateRecord(TState state) const {
        auto it = states_.find(state);
        return it == states_.end() ? nullptr : &it->second;
    }

private:
    bool Initialized() {
        if (initialized_) return true;
        engine::Log::Error(
            TypeName() +
            ": FiniteStateMachine is not initialized. You need to call InitializeFiniteStateMachine().");
        return false;
    }

    bool CreateNewState(TState newState) {
        if (!Initialized()) return false;
        if (states_.contains(newState)) {
            engine::Log::Info("State " + StateName(newState) + " is already registered in " + TypeName() +
                              ".");
            return false;
        }
        const engine::TypeInfo& type = GetType();
        const std::string name(StateName(newState));
        State state;
        state.name = newState;
        state.enterMethod = GetMethodInfo(type, "Enter" + name, kStateArgument, nullptr);
        state.updateMethod = GetMethodInfo(type, "Update" + name, kNoArgument, nullptr);
        state.fixedUpdateMethod = GetMethodInfo(type, "FixedUpdate" + name, kNoArgument, nullptr);
        state.lateUpdateMethod = GetMethodInfo(type, "LateUpdate" + name, kNoArgument, nullptr);
        state.exitMethod = GetMethodInfo(type, "Exit" + name, kStateArgument, nullptr);
        states_.emplace(newState, std::move(state));
        return true;
    }

    static constexpr int kNoArgument = 0;
    static constexpr int kStateArgument = 1;

    /// The handler registered as `method` on the type (or a base), or `fallback` when there is
    /// none; a handler with the wrong parameters is reported and not bound.
    Handler GetMethodInfo(const engine::TypeInfo& type, const std::string& method, int arity,
                          Handler fallback) const {
        const engine::MethodInfo* found = type.FindMethod(method);
        if (!found) return fallback;
        if (found->arity != arity) {
            engine::Log::Error(TypeName() + ": handler " + method + " must take " +
                               (arity == kStateArgument ? "one state value" : "no arguments") +
                               "; it is not bound.");
            return fallback;
        }
        return found;
    }

    State* FindState(TState state) {
        auto it = states_.find(state);
        return it == states_.end() ? nullptr : &it->second;
    }

    void BindStepHandlers(const State& state) {
        onUpdate_ = state.updateMethod;
        onFixedUpdate_ = state.fixedUpdateMethod;
        onLateUpdate_ = state.lateUpdateMethod;
    }

    void Call(Handler handler) {
        if (handler) handler->invoke(*this, kNoPayload);
    }
    void CallWithState(Handler handler, TState state) {
        if (handler) handler->invoke(*this, engine::MethodArgument(static_cast<int>(state)));
    }

    std::string TypeName() const { return GetType().fullName(); }
    /// The member name; a value that is not a member is written as its number.
    static std::string StateName(TState state) {
        const std::string_view name = engine::EnumInfo<TState>::Name(state);
        if (name.empty()) return std::to_string(static_cast<long long>(state));
        return std::string(name);
    }

    static inline const engine::MethodArgument kNoPayload{};

    std::map<TState, State> states_;
    State* currentState_ = nullptr;  // points into states_, whose records never move
    bool inTransition_ = false;
    bool initialized_ = false;
    bool debugMode_ = false;
    Handler onUpdate_ = nullptr;
    Handler onFixedUpdate_ = nullptr;
    Handler onLateUpdate_ = nullptr;
};

}  // namespace ZarvoGame::FiniteStateMachineSystem
