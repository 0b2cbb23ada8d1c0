/*
 * Keeps the list of enabled cameras and converts between world space and screen pixels. OnEnable
 * and OnDisable maintain the list that AllCameras and main read. Both directions of the conversion
 * build on ViewMatrix, ProjectionMatrix and PixelSize, so a change to any of these moves drawing
 * coordinates and picking together. The static pointers of Light and RenderHost are also defined
 * here.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/RenderHost.h"
#include "engine/Screen.h"

namespace engine {

Light* Light::active = nullptr;
RenderHost* RenderHost::current = nullptr;

namespace {
// A function-local static is built on first use, so the list exists even if a camera is enabled
// during static initialisation.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() {
    auto& c = Cameras();
    // The search keeps a camera from being listed twice. The stable sort leaves cameras of equal
    // depth in their existing order. Sorting happens only here, so a depth changed later shows in
    // the order after the next OnEnable.
    if (std::find(c.begin(), c.end(), this) == c.end()) c.push_back(this);
    std::stable_sort(c.begin(), c.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
}

void Camera::OnDisable() {
    auto& c = Cameras();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

const std::vector<Camera*>& Camera::AllCameras() { return Cameras(); }

Camera* Camera::main() {
    for (Camera* c : Cameras())
        if (c->gameObject()->tag == "MainCamera") return c;
    // Without a tagged camera this is the one with the lowest depth as of the last sort, or null
    // when none is enabled.
    return Cameras().empty() ? nullptr : Cameras().front();
}

Vec2 Camera::PixelSize() const {
    // A render target is filled completely, so rect counts only when drawing to the screen.
    if (targetTexture) return Vec2(targetTexture->width, targetTexture->height);
    return Vec2(Screen::width * rect.z, Screen::height * rect.w);
}

float Camera::Aspect() const {
    Vec2 s = PixelSize();
    return s.y > 0 ? s.x / s.y : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
    // Eye space keeps the scene's left-handed axes (z forward); the projection flips z for GL.
    Mat4 world = TRS(transform()->position(), transform()->rotation(), Vec3(1.0f));
    // The matrix above uses unit scale, so scaling the camera's object does not resize the view.
    return glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const {
    Mat4 flipZ(1.0f);
    flipZ[2][2] = -1.0f;
    Mat4 proj;
    if (orthographic) {
        // orthographicSize is half the visible height: 5 with an aspect of 2 shows 10 units
        // vertically and 20 horizontally.
        float h = orthographicSize, w = h * Aspect();
        proj = glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    } else {
        proj = glm::perspective(fieldOfView * kDeg2Rad, Aspect(), nearClipPlane, farClipPlane);
    }
    return proj * flipZ;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    Vec4 eye = ViewMatrix() * Vec4(world, 1.0f);
    Vec4 clip = ProjectionMatrix() * eye;
    Vec2 size = PixelSize();
    // Avoids dividing by zero for a point in the camera's own plane. Points behind the camera keep
    // their negative w and return a negative z, by which a caller can tell them apart.
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    Vec2 ndc(clip.x / w, clip.y / w);
    Vec2 origin = targetTexture ? Vec2(0) : Vec2(rect.x * Screen::width, rect.y * Screen::height);
    // Maps -1..1 to pixels: on an 800 pixel wide view at origin 0, an ndc x of 0 lands on 400.
    return Vec3(origin.x + (ndc.x * 0.5f + 0.5f) * size.x, origin.y + (ndc.y * 0.5f + 0.5f) * size.y, eye.z);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    Ray r = ScreenPointToRay(Vec2(screen));
    // The ray's direction is not along the view axis away from the centre: scale so that the
    // point lies at eye depth screen.z.
    Vec3 fwd = transform()->forward();
    // The cosine between ray and view axis: at 0.5, a depth of 10 needs 20 units along the ray.
    float along = glm::dot(r.direction, fwd);
    if (orthographic) return r.origin + fwd * screen.z;
    return r.origin + r.direction * (along > 1e-6f ? screen.z / along : screen.z);
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    Vec2 size = PixelSize();
    Vec2 origin = targetTexture ? Vec2(0) : Vec2(rect.x * Screen::width, rect.y * Screen::height);
    // Undoes the pixel mapping of WorldToScreenPoint. The lower bound of 1 prevents a division by
    // zero on an empty view.
    Vec2 ndc((screen.x - origin.x) / std::max(size.x, 1.0f) * 2.0f - 1.0f,
             (screen.y - origin.y) / std::max(size.y, 1.0f) * 2.0f - 1.0f);
    Mat4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
    // Unprojects the pixel on the near plane (ndc z -1) and the far plane (1); the division by w
    // below completes the inverse mapping.
    Vec4 nearP = inv * Vec4(ndc, -1.0f, 1.0f);
    Vec4 farP = inv * Vec4(ndc, 1.0f, 1.0f);
    Vec3 a = Vec3(nearP) / nearP.w, b = Vec3(farP) / farP.w;
    Vec3 dir = glm::normalize(b - a);
    // Orthographic rays are parallel and start on the near plane; perspective rays all start at
    // the camera and pass through the near-plane point.
    if (orthographic) return Ray{a, dir};
    return Ray{transform()->position(), glm::normalize(a - transform()->position())};
}

}  // namespace engine
