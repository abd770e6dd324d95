#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace engine {

/// An animation controller: one state per clip, named like the clip; bool parameters and
/// triggers; transitions written one a line:
///   "Idle -> Run if Run"        when the bool Run is true (or the trigger Run is set, which it uses up)
///   "Run -> Idle if !Run"       when the bool Run is false
///   "Any -> Kick if Kick"       from every state but Kick itself
///   "Kick -> Idle on end"       when Kick's clip has played to its end
/// Conditions may be joined with "and". The first matching transition wins, checked every frame
/// after time has advanced. The pose is written to the clip's target in Frame().
class Animator : public Behaviour {
public:
    std::vector<Ref<AnimationClip>> clips;
    std::string defaultState;  ///< empty: the first clip's state
    std::vector<std::string> bools;
    std::vector<std::string> triggers;
    std::vector<std::string> transitions;
    float speed = 1;

    static void Describe(Schema<Animator>& schema);

    /// Plays `state` from `normalizedTime` (0 start, 1 end) of its clip. Only layer 0 exists; an
    /// unknown state is one log line and changes nothing.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    /// The clips in the order the controller lists them.
    std::vector<const AnimationClip*> Clips() const;
    const std::string& CurrentState() const { return state; }
    /// Seconds into the current state over its clip's length (not wrapped for looping clips).
    float NormalizedTime() const;

protected:
    void Created() override;
    void Frame() override;

private:
    struct Condition {
        std::string parameter;
        bool negated = false;
    };
    struct Transition {
        std::string from, to;  // from "Any": every state
        bool onEnd = false;
        std::vector<Condition> conditions;
    };
    const AnimationClip* FindClip(std::string_view name) const;
    bool ParseTransition(const std::string& line, Transition& out) const;
    bool Holds(const Transition& transition, float clipLength) const;
    void Enter(const std::string& next, float seconds);
    void Apply(const AnimationClip& clip);
    void FireEvents(const AnimationClip& clip, float from, float to);

    std::vector<Transition> parsed;
    std::map<std::string, bool, std::less<>> boolValues;
    std::map<std::string, bool, std::less<>> triggerValues;
    std::string state;
    float time = 0;  // seconds into the state
};

}  // namespace engine
