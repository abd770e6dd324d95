/*
 * Runs a state machine whose states are clip names. Created parses the transition lines and enters
 * the first state unless one is already playing. Each Frame then advances the time, fires the
 * events passed, and either enters the target of the first transition that holds or writes the
 * current clip's pose. Callers steer it through bools and triggers, which the transitions test.
 * Enter is the one place that changes the state.
 */
#include "engine/animation/Animator.h"

#include <cmath>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

void Animator::Describe(Schema<Animator>& schema) {
    schema.Field("clips", &Animator::clips)
        .Field("defaultState", &Animator::defaultState)
        .Field("bools", &Animator::bools)
        .Field("triggers", &Animator::triggers)
        .Field("transitions", &Animator::transitions)
        .Field("speed", &Animator::speed);
}

void Animator::Created() {
    // SetBool and SetTrigger accept only the names entered here; a name listed twice is harmless.
    for (const std::string& name : bools)
        boolValues.try_emplace(name, false);
    for (const std::string& name : triggers)
        triggerValues.try_emplace(name, false);
    for (const std::string& line : transitions) {
        // Fresh for each line, because a line that fails may already have filled part of it.
        Transition transition;
        if (ParseTransition(line, transition))
            parsed.push_back(std::move(transition));
        else
            Log("Animator on '" + Object().Path() + "': cannot read the transition \"" + line +
                "\" (expected \"From -> To if Condition\" or \"From -> To on end\")");
    }
    // A state played before the first frame (by a behaviour's Created) stays.
    if (!state.empty()) return;
    std::vector<const AnimationClip*> all = Clips();
    std::string first =
        defaultState.empty() ? (all.empty() ? std::string() : all.front()->Name()) : defaultState;
    if (!first.empty()) Play(first);
}

// Words are split at whitespace, so "Idle->Run" is rejected and names cannot contain spaces. "Run
// -> Idle if !Run and Ready" gives two conditions: Run negated, and Ready.
bool Animator::ParseTransition(const std::string& line, Transition& out) const {
    std::istringstream words(line);
    std::string arrow, keyword;
    if (!(words >> out.from >> arrow >> out.to) || arrow != "->") return false;
    if (!(words >> keyword)) return false;
    if (keyword == "on") {
        std::string end;
        out.onEnd = (words >> end) && end == "end";
        // Nothing may follow "end", so the next read has to fail.
        return out.onEnd && !(words >> end);
    }
    if (keyword != "if") return false;
    std::string word;
    // Conditions and "and" must alternate. This is true again after an "and", so a line ending in
    // "and" is rejected.
    bool expectCondition = true;
    while (words >> word) {
        if (!expectCondition) {
            if (word != "and") return false;
            expectCondition = true;
            continue;
        }
        Condition condition;
        condition.negated = word[0] == '!';
        condition.parameter = condition.negated ? word.substr(1) : word;
        if (condition.parameter.empty()) return false;
        out.conditions.push_back(std::move(condition));
        expectCondition = false;
    }
    return !out.conditions.empty() && !expectCondition;
}

std::vector<const AnimationClip*> Animator::Clips() const {
    std::vector<const AnimationClip*> all;
    // References that resolve to nothing are dropped, so callers need no null checks.
    for (const Ref<AnimationClip>& clip : clips)
        if (const AnimationClip* found = clip.Get()) all.push_back(found);
    return all;
}

const AnimationClip* Animator::FindClip(std::string_view name) const {
    for (const AnimationClip* clip : Clips())
        if (clip->Name() == name) return clip;
    return nullptr;
}

void Animator::Play(std::string_view next, int layer, float normalizedTime) {
    if (layer != 0) {
        Log("Animator on '" + Object().Path() + "': only layer 0 exists");
        return;
    }
    const AnimationClip* clip = FindClip(next);
    if (!clip) {
        Log("Animator on '" + Object().Path() + "': no state '" + std::string(next) + "'");
        return;
    }
    // Half of a 2 second clip starts at second 1.
    Enter(std::string(next), normalizedTime * clip->Length());
}

void Animator::Enter(const std::string& next, float seconds) {
    state = next;
    time = std::max(0.0f, seconds);
    // The pose is written at once, so a new state shows without waiting for the next Frame. Events
    // before the starting time are not fired.
    if (const AnimationClip* clip = FindClip(state)) Apply(*clip);
}

void Animator::SetBool(std::string_view name, bool value) {
    auto it = boolValues.find(name);
    if (it == boolValues.end()) {
        Log("Animator on '" + Object().Path() + "': no bool parameter '" + std::string(name) + "'");
        return;
    }
    it->second = value;
}

bool Animator::GetBool(std::string_view name) const {
    auto it = boolValues.find(name);
    return it != boolValues.end() && it->second;
}

void Animator::SetTrigger(std::string_view name) {
    auto it = triggerValues.find(name);
    if (it == triggerValues.end()) {
        Log("Animator on '" + Object().Path() + "': no trigger '" + std::string(name) + "'");
        return;
    }
    it->second = true;
}

void Animator::ResetTrigger(std::string_view name) {
    // Unknown names are ignored silently because Frame passes in every plain condition, and some
    // of those are bools.
    if (auto it = triggerValues.find(name); it != triggerValues.end()) it->second = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    auto it = triggerValues.find(name);
    return it != triggerValues.end() && it->second;
}

float Animator::NormalizedTime() const {
    const AnimationClip* clip = FindClip(state);
    float length = clip ? clip->Length() : 0;
    // Without a clip or a length the state counts as ended. A looping 2 second clip gives 2.5
    // after 5 seconds.
    return length > 0 ? time / length : 1.0f;
}

bool Animator::Holds(const Transition& transition, float clipLength) const {
    // "Any" leaves out the target state itself; otherwise a condition that stays true would
    // restart it on each frame.
    if (transition.from == "Any" ? transition.to == state : transition.from != state) return false;
    // Time is not wrapped, so a looping clip also reaches its end, after the first cycle.
    if (transition.onEnd) return time >= clipLength;
    for (const Condition& condition : transition.conditions) {
        // A condition may name a bool or a trigger; a name that is neither reads as false.
        bool value = GetBool(condition.parameter) || IsTriggerSet(condition.parameter);
        if (value == condition.negated) return false;
    }
    return true;
}

void Animator::Frame() {
    const AnimationClip* clip = FindClip(state);
    if (!clip) return;
    float before = time;
    time += FrameTime() * speed;
    // Events come before the transitions, so a trigger set by an event can cause a transition in
    // this same frame, and an event at the clip's end fires before "on end" leaves the state.
    FireEvents(*clip, before, time);
    for (const Transition& transition : parsed) {
        if (!Holds(transition, clip->Length())) continue;
        // Triggers are used up by the transition they fire.
        for (const Condition& condition : transition.conditions)
            if (!condition.negated) ResetTrigger(condition.parameter);
        // Enter has already written the new pose, so returning keeps the old clip from overwriting
        // it and limits a frame to one transition.
        Enter(transition.to, 0);
        return;
    }
    Apply(*clip);
}

void Animator::Apply(const AnimationClip& clip) {
    SceneObject* animated = Object().FindDescendant(clip.target);
    if (!animated) return;
    float length = clip.Length();
    float at = time;
    // At second 5 a 2 second clip is sampled at 1 if it loops, else at 2, its last pose. Only this
    // copy is wrapped, since NormalizedTime and "on end" need the running time.
    if (length > 0) at = clip.loop ? std::fmod(time, length) : std::min(time, length);
    AnimationClip::Pose pose = clip.Sample(at);
    Transform& transform = animated->transform;
    if (pose.hasPosition) transform.SetLocalPosition(pose.position);
    if (pose.hasRotation) transform.SetLocalRotation(pose.rotation);
    if (pose.hasScale) transform.SetLocalScale(pose.scale);
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to) {
    float length = clip.Length();
    size_t count = std::min(clip.eventTimes.size(), clip.eventCalls.size());
    for (size_t i = 0; i < count; ++i) {
        float at = clip.eventTimes[i];
        bool passed = false;
        if (clip.loop && length > 0) {
            // Count the event once for every cycle boundary crossed in this step.
            float cycleFrom = std::floor((from - at) / length), cycleTo = std::floor((to - at) / length);
            // With length 2 and an event at 0.5, a step from 2.4 to 2.6 raises the floor from 0 to
            // 1 and fires. An event at 0 crosses nothing on the first step, so it is tested
            // separately.
            passed = cycleTo > cycleFrom || (from == 0 && at == 0);
        } else {
            // The start is excluded and the end included, so an event exactly between two steps
            // fires once. An event at 0 waits until time moves.
            passed = (from < at && at <= to) || (from == 0 && at == 0 && to > 0);
        }
        if (!passed) continue;
        for (const auto& component : Object().Components()) {
            const TypeInfo* info = component->Type();
            // Events carry no argument, so operations that take an int are skipped.
            const OperationInfo* operation = info ? info->FindOperation(clip.eventCalls[i]) : nullptr;
            if (operation && !operation->takesInt && component->IsActiveAndEnabled() &&
                !component->IsDestroyed())
                operation->invoke(component.get(), 0);
        }
    }
}

}  // namespace engine
