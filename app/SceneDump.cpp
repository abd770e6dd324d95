/*
 * Describes the engine's present state as JSON text: time, screen, scene objects with their
 * components, sounds, advertisement and settings. DumpScene walks the current scene and calls
 * Component for the parts of an object and Ui for its place on a canvas. Values that do not apply
 * are either null or left out, depending on the key, so a reader has to expect both.
 */
#include "app/SceneDump.h"

#include <nlohmann/json.hpp>

#include "engine/ads/AdService.h"
#include "engine/audio/AudioOutput.h"
#include "engine/content/FieldText.h"  // the loader's own field writer, so both read alike
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"

namespace app {
namespace {

using nlohmann::json;

json Array(engine::Vec3 v) {
    return json::array({v.x, v.y, v.z});
}
json Array(engine::Color c) {
    return json::array({c.r, c.g, c.b, c.a});
}

// Lists the fields the type has registered, then adds values that are worked out at run time, such
// as a mesh's draw colour or a particle count. A component without type information still gets an
// empty "fields" object.
json Component(const engine::Behaviour& component) {
    json out{{"type", component.TypeName()}, {"enabled", component.IsEnabled()}};
    json fields = json::object();
    // The field writer returns JSON text, which is parsed so that a number or list enters the dump
    // as such and not as a quoted string.
    if (const engine::TypeInfo* type = component.Type())
        for (const engine::FieldInfo& field : type->fields)
            fields[field.name] =
                json::parse(engine::FieldText(field, const_cast<engine::Behaviour*>(&component)));
    out["fields"] = fields;
    if (auto* mesh = dynamic_cast<const engine::MeshRenderer*>(&component)) {
        out["drawColor"] = Array(mesh->DrawColor());
        if (const engine::Material* material = mesh->CurrentMaterial())
            out["materialShader"] = material->shader;
    }
    if (auto* effect = dynamic_cast<const engine::ParticleSystem*>(&component))
        out["particles"] = effect->ParticleCount();
    return out;
}

json Ui(const engine::SceneObject& object) {
    auto* rect = object.GetComponent<engine::UiRect>();
    // Null tells DumpScene to leave out the "ui" key: without a rectangle on a canvas there is no
    // screen area to report.
    if (!rect || !rect->GetCanvas()) return nullptr;
    engine::ScreenRect screen = rect->GetScreenRect();
    json ui{{"rect", json::array({screen.min.x, screen.min.y, screen.size.x, screen.size.y})}};
    if (auto* label = object.GetComponent<engine::TextLabel>()) ui["text"] = label->text;
    if (auto* image = object.GetComponent<engine::Image>()) {
        ui["fill"] = image->ClampedFill();
        ui["color"] = Array(image->color);
    }
    if (auto* button = object.GetComponent<engine::Button>()) ui["interactable"] = button->interactable;
    return ui;
}

}  // namespace

std::string DumpScene(engine::Engine& engine) {
    json out{{"frame", engine.GetTime().FrameCount()},
             {"time", engine.GetTime().Now()},
             {"screen", json::array({engine.ScreenSize().x, engine.ScreenSize().y})},
             {"paused", engine.IsPaused()},
             {"away", engine.IsAway()}};
    engine::ScreenInsets safe = engine.SafeArea();
    out["safeArea"] = json::array({safe.left, safe.top, safe.right, safe.bottom});
    engine::Scene* scene = engine.CurrentScene();
    // Without a current scene the name is null and the object list stays empty, but both keys are
    // still written.
    out["scene"] = scene ? json(scene->Name()) : json(nullptr);
    json objects = json::array();
    if (scene) {
        engine::Camera* camera = engine::Camera::Main(*scene);
        for (engine::SceneObject* object : scene->Objects()) {
            engine::Vec3 world = object->transform.Position();
            json entry{{"path", object->Path()},
                       {"name", object->Name()},
                       {"tag", object->Tag()},
                       {"active", object->ActiveInHierarchy()},
                       {"activeSelf", object->ActiveSelf()},
                       {"position", Array(world)}};
            json onScreen = nullptr;
            if (camera) {
                engine::Vec3 point = camera->WorldToScreenPoint(world);
                // A point with no positive depth is not in front of the camera, so its screen
                // position would mean nothing; it stays null, as it does when the scene has no
                // main camera.
                if (point.z > 0) onScreen = json::array({point.x, point.y});
            }
            entry["screen"] = onScreen;
            json components = json::array();
            // A component marked as destroyed can still be in the list, so it is skipped here.
            for (const auto& component : object->Components())
                if (!component->IsDestroyed()) components.push_back(Component(*component));
            entry["components"] = components;
            if (json ui = Ui(*object); !ui.is_null()) entry["ui"] = ui;
            objects.push_back(entry);
        }
    }
    out["objects"] = objects;

    json sounds = json::array();
    // Played sounds are known only to an output that records them. With another kind the "audio"
    // key is missing and "sounds" is an empty list.
    if (auto* recorder = dynamic_cast<engine::RecordingAudioOutput*>(&engine.Audio())) {
        out["audio"] = {{"paused", recorder->IsPaused()}, {"sounding", recorder->Sounding()}};
        for (const auto& play : recorder->Plays())
            sounds.push_back({{"clip", play.clip},
                              {"startedAt", play.startedAt},
                              {"loop", play.settings.loop},
                              {"pitch", play.settings.pitch}});
    }
    out["sounds"] = sounds;

    // The engine may have no ad service at all, which reads the same as one that shows nothing.
    engine::InterstitialAd* ad = engine.Ads() ? engine.Ads()->Showing() : nullptr;
    out["ad"] = {{"showing", ad != nullptr}, {"adUnitId", ad ? json(ad->AdUnitId()) : json(nullptr)}};

    json settings = json::object();
    for (const auto& [key, value] : engine.Settings().All())
        settings[key] = value;
    out["settings"] = settings;
    // Indented by one space a level. The library keeps object keys sorted by name, so the order in
    // which they are set above does not affect the text.
    return out.dump(1);
}

}  // namespace app
