#pragma once
// Scene objects. Every object is owned by the scene (`GameObject::Create` / `Destroy`); parents and
// children are borrowed links kept by the Transform. An object is active in the hierarchy when it
// and all its parents are active; hiding a control or a character is `SetActive(false)`.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class GameObject {
public:
    // A new active object at the origin; with a parent it is placed at the parent's origin.
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    // Destroys the object, its children and their components at once (OnDisable, OnDestroy run).
    static void Destroy(GameObject* object);
    // Root object by name, or a path from a root ("Root/child/grandchild"); active or not.
    static GameObject* Find(const std::string& path);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    static const std::vector<GameObject*>& Roots();

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    std::string tag;
    int layer = 0;  // 0 to 31

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Child found by a slash-separated path of names below this object.
    GameObject* FindChild(const std::string& path) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "GameObject::AddComponent: T must be a Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* c = owned.get();
        Attach(std::move(owned));
        return c;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    // First component of type T on this object or below (depth first).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Transform;
    friend class World;
    friend class Component;
    explicit GameObject(const std::string& objectName);
    void Attach(std::unique_ptr<Component> component);
    // Runs OnEnable/OnDisable on every component whose live state differs from what the
    // hierarchy now says, in this object and below.
    void RefreshLiveState();

    Transform transform_{this};
    bool activeSelf_ = true;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
