// SceneObject: a node of a scene: name, tag, layer, active flag, ordered children, a transform
// (local position and scale; world follows the parent chain) and components.
// Objects are created by Engine::CreateObject and destroyed by Engine::Destroy (deferred to the end
// of the frame). Keep Ref<SceneObject> across frames, never a raw pointer.
// Thread: main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

class Engine;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    SceneObject(Engine &engine, std::string object_name);
    ~SceneObject();
    SceneObject(const SceneObject &) = delete;
    SceneObject &operator=(const SceneObject &) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Vec3 local_position;
    Vec3 local_scale{1, 1, 1};

    Engine &GetEngine() const { return engine_; }
    Ref<SceneObject> Self() { return Ref<SceneObject>(shared_from_this()); }
    bool IsDestroyed() const { return destroyed_; }

    // Shows or hides the object (and with it its children).
    void SetActive(bool active);
    bool IsActiveSelf() const { return active_self_; }
    // True when this object and every ancestor are active and the object's scene is live.
    bool IsActiveInHierarchy() const;

    SceneObject *Parent() const { return parent_; }
    // The root of this object's tree.
    SceneObject *Root();
    const std::vector<std::shared_ptr<SceneObject>> &Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    // The child at `index`, or nullptr when out of range.
    SceneObject *GetChild(int index) const;
    // The first direct child named `child_name`, or nullptr.
    SceneObject *FindChild(const std::string &child_name) const;
    // The first descendant (depth first) named `descendant_name`, or nullptr.
    SceneObject *FindDescendant(const std::string &descendant_name) const;
    // Moves this object under `new_parent` (nullptr: a root of the same scene), last among its
    // siblings. With keep_world the world position and scale stay as they were.
    void SetParent(SceneObject *new_parent, bool keep_world = false);
    // Position among the parent's children (drawing order: later siblings draw on top).
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // Names from the root joined by "/".
    std::string Path() const;
    // Changes whenever the set of children, their order, their active flags or their
    // components change, so layouts can keep what they derived from the children.
    unsigned long long ChildrenVersion() const { return children_version_; }
    // Records a change of a child that the version cannot see by itself (its layout flags).
    void MarkChildrenChanged() { ++children_version_; }

    Vec3 WorldPosition() const;
    Vec3 WorldScale() const;
    void SetWorldPosition(Vec3 world);

    // Adds a component constructed from `args`; behaviours get their creation hooks at once when
    // the object is active in a live scene.
    template <class T, class... Args> T *AddComponent(Args &&...args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T *raw = component.get();
        AttachComponent(component);
        return raw;
    }
    // The first component of type T on this object, or nullptr.
    template <class T> T *GetComponent() const {
        for (const auto &c : components_) {
            if (auto *t = dynamic_cast<T *>(c.get()); t && !c->IsDestroyed()) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T *> GetComponents() const {
        std::vector<T *> found;
        for (const auto &c : components_) {
            if (auto *t = dynamic_cast<T *>(c.get()); t && !c->IsDestroyed()) {
                found.push_back(t);
            }
        }
        return found;
    }
    // The first component of type T on this object or a descendant (depth first).
    template <class T> T *GetComponentInChildren(bool include_inactive = false) const {
        if (!include_inactive && !IsActiveInHierarchy()) {
            return nullptr;
        }
        if (auto *t = GetComponent<T>()) {
            return t;
        }
        for (const auto &child : children_) {
            if (auto *t = child->GetComponentInChildren<T>(include_inactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T *> GetComponentsInChildren(bool include_inactive = false) const {
        std::vector<T *> found;
        CollectInChildren(found, include_inactive);
        return found;
    }
    // The first component of type T on this object or an ancestor.
    template <class T> T *GetComponentInParent() const {
        for (const SceneObject *o = this; o; o = o->parent_) {
            if (auto *t = o->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>> &Components() const { return components_; }

private:
    friend class Engine;
    void AttachComponent(const std::shared_ptr<Component> &component);
    template <class T>
    void CollectInChildren(std::vector<T *> &found, bool include_inactive) const {
        if (!include_inactive && !IsActiveInHierarchy()) {
            return;
        }
        for (auto *t : GetComponents<T>()) {
            found.push_back(t);
        }
        for (const auto &child : children_) {
            child->CollectInChildren(found, include_inactive);
        }
    }

    Engine &engine_;
    SceneObject *parent_ = nullptr;
    std::vector<std::shared_ptr<SceneObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    unsigned long long children_version_ = 0;
    bool active_self_ = true;
    bool destroyed_ = false;
    bool destroy_pending_ = false;
    // True once the object's scene is live (false while a scene is being loaded).
    bool live_ = false;
    // Build index of the scene the object belongs to; -1 once it survives scene loads.
    int scene_index_ = 0;
};

// Shows or hides the object `object` refers to; nothing once it is destroyed.
inline void SetActiveIfPresent(const Ref<SceneObject> &object, bool active) {
    if (SceneObject *target = object.Get()) {
        target->SetActive(active);
    }
}
