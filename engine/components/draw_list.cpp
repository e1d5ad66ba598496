// Draw list building: one walk per scene, then passes per camera, sorted by sorting order.
#include "engine/components/draw_list.h"

#include <algorithm>

#include "engine/components/camera.h"
#include "engine/components/canvas.h"
#include "engine/components/drawable.h"
#include "engine/components/image.h"
#include "engine/components/mesh_renderer.h"
#include "engine/components/ray.h"
#include "engine/components/screen.h"
#include "engine/components/sprite_renderer.h"
#include "engine/components/toggle.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/gfx/sprite.h"

namespace gh {

// Turns the scene trees into sorted draw commands grouped by camera, and answers which node lies
// under a screen point. Building has two stages: a walker goes through each scene once, with
// components appending commands and points through the shared context while cameras are collected,
// then each camera's pass receives its scene's range of commands and sorts it. Hit testing reads
// the finished passes backwards, so it needs a built list and sees the world as it was at that
// build. The pixel lookup at the end works on a single node and needs no list.
DrawCommand& DrawContext::add(DrawKind kind, const Node& node, int sortingOrder) {
  // The reference points into a growing vector, so the caller must finish filling it in before
  // adding another command.
  DrawCommand& c = commands_->emplace_back();
  c.kind = kind;
  c.node = NodeRef(const_cast<Node*>(&node));
  c.sortingOrder = sortingOrder;
  return c;
}

// Returns an index, not a pointer, so it stays valid when the vector grows and when commands are
// later sorted or copied.
uint32_t DrawContext::addPoints(const Vec3* pts, size_t count) {
  auto first = static_cast<uint32_t>(points_->size());
  points_->insert(points_->end(), pts, pts + count);
  return first;
}

uint32_t DrawContext::addPoint(Vec3 p) {
  auto first = static_cast<uint32_t>(points_->size());
  points_->push_back(p);
  return first;
}

namespace {

struct FoundCamera {
  const Camera* camera;
  size_t scene;  // index into the walked scenes
  size_t order;  // discovery order, for equal depths
};

// Walks one scene. The context and camera list are shared between the walkers of a build, while
// the hidden nodes belong to this walker.
class Walker {
 public:
  Walker(DrawContext& ctx, std::vector<FoundCamera>& cameras, size_t sceneIndex)
      : ctx_(ctx), cameras_(cameras), scene_(sceneIndex) {}

  void walk(const Node& n) {
    if (!n.activeInHierarchy()) return;
    // Skips the whole subtree of an unchecked toggle's graphic, including any cameras in it.
    if (!hidden_.empty() && std::find(hidden_.begin(), hidden_.end(), &n) != hidden_.end()) return;
    bool savedVisible = ctx_.uiVisible;
    int savedOrder = ctx_.uiSortingOrder;
    size_t savedHidden = hidden_.size();
    // Canvas, camera and toggle first: they change how this node's own UI is drawn.
    for (auto& cp : n.components()) {
      const Component* c = cp.get();
      const ClassInfo* ci = &c->classInfo();
      if (ci == &Canvas::staticClassInfo()) {
        // Visibility is combined with the value from above, so an enabled canvas nested under a
        // disabled one stays hidden. The sorting order is simply replaced by the nearest canvas.
        // The walk goes on either way, since sprites and cameras below do not depend on the
        // canvas.
        ctx_.uiVisible = ctx_.uiVisible && c->enabled();
        ctx_.uiSortingOrder = static_cast<const Canvas*>(c)->sortingOrder;
      } else if (ci == &Camera::staticClassInfo()) {
        if (c->enabled() && !c->isDestroying())
          cameras_.push_back({static_cast<const Camera*>(c), scene_, cameras_.size()});
      } else if (ci == &Toggle::staticClassInfo()) {
        auto* t = static_cast<const Toggle*>(c);
        if (!t->isOn)
          if (Node* g = t->graphic.get()) hidden_.push_back(g);
      }
    }
    for (auto& cp : n.components())
      if (auto* d = dynamic_cast<const Drawable*>(cp.get())) d->emitDraw(ctx_);
    for (size_t i = 0; i < n.childCount(); ++i) walk(*n.child(i));
    ctx_.uiVisible = savedVisible;
    ctx_.uiSortingOrder = savedOrder;
    // Entries last only while the toggle's own subtree is walked, so a graphic is hidden only if
    // it sits below its toggle.
    hidden_.resize(savedHidden);
  }

 private:
  DrawContext& ctx_;
  std::vector<FoundCamera>& cameras_;
  size_t scene_;
  std::vector<const Node*> hidden_;
};

// Sorts one range in place. Stability keeps tree order among equal sorting orders, and the check
// first spares an already ordered range the cost of moving commands around.
void sortPart(std::vector<DrawCommand>& v, size_t begin, size_t end) {
  auto less = [](const DrawCommand& a, const DrawCommand& b) { return a.sortingOrder < b.sortingOrder; };
  if (!std::is_sorted(v.begin() + begin, v.begin() + end, less))
    std::stable_sort(v.begin() + begin, v.begin() + end, less);
}

}  // namespace

void DrawList::clear() {
  passes_.clear();
  commands_.clear();
  points_.clear();
  scratch_.clear();
}

DrawList DrawList::only(const std::vector<size_t>& commandIndices) const {
  DrawList out;
  // All points are copied, so the firstPoint of each kept command still holds.
  out.points_ = points_;
  // One cursor serves all passes, which works because both the pass ranges and the given indices
  // increase. With passes [0, 4) and [4, 9), indices 1, 5, 6 give passes [0, 1) and [1, 3).
  size_t next = 0;
  for (const CameraPass& pass : passes_) {
    CameraPass p = pass;
    p.clearBackground = false;
    p.begin = out.commands_.size();
    while (next < commandIndices.size() && commandIndices[next] < pass.begin) ++next;
    for (; next < commandIndices.size() && commandIndices[next] < pass.end; ++next)
      out.commands_.push_back(commands_[commandIndices[next]]);
    p.end = out.commands_.size();
    if (p.end > p.begin) out.passes_.push_back(p);
  }
  return out;
}

void DrawList::build(World& world, bool raycastOnly) {
  clear();
  std::vector<Scene*> scenes = world.scenes();
  // The survivors' scene goes last, so its index is always the final one.
  scenes.push_back(world.persistentScene());
  const size_t persistent = scenes.size() - 1;

  // Walk every scene once into scratch_, remembering each scene's range and its cameras.
  std::vector<std::pair<size_t, size_t>> ranges(scenes.size());
  std::vector<FoundCamera> cameras;
  DrawContext ctx;
  ctx.raycastOnly = raycastOnly;
  ctx.commands_ = &scratch_;
  ctx.points_ = &points_;
  for (size_t s = 0; s < scenes.size(); ++s) {
    size_t begin = scratch_.size();
    Walker walker(ctx, cameras, s);
    for (auto& root : scenes[s]->roots()) walker.walk(*root);
    ranges[s] = {begin, scratch_.size()};
  }
  if (cameras.empty()) return;

  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const FoundCamera& a, const FoundCamera& b) { return a.camera->depth < b.camera->depth; });
  bool survivorsHaveCamera = std::any_of(cameras.begin(), cameras.end(), [&](auto& c) { return c.scene == persistent; });

  // How many passes use each scene: a scene drawn by one camera only is moved, not copied.
  std::vector<int> uses(scenes.size(), 0);
  for (auto& c : cameras) ++uses[c.scene];
  // Counts the extra append that the topmost camera's pass makes below; the counts must match the
  // appends exactly for the move to happen at the right time.
  if (!survivorsHaveCamera) ++uses[persistent];
  auto append = [&](size_t s) {
    auto [b, e] = ranges[s];
    size_t at = commands_.size();
    // Only the last use may move the commands, since moving empties their strings and handles. A
    // scene with two cameras is copied for the first and moved for the second.
    if (--uses[s] == 0) {
      commands_.insert(commands_.end(), std::make_move_iterator(scratch_.begin() + b),
                       std::make_move_iterator(scratch_.begin() + e));
    } else {
      commands_.insert(commands_.end(), scratch_.begin() + b, scratch_.begin() + e);
    }
    // Sorts just the part added now, so survivors appended to the same pass stay above the scene
    // whatever their sorting orders.
    sortPart(commands_, at, commands_.size());
  };

  commands_.reserve(scratch_.size());
  for (size_t i = 0; i < cameras.size(); ++i) {
    const Camera* cam = cameras[i].camera;
    CameraPass p;
    p.camera = cam;
    p.cameraNode = NodeRef(cam->node());
    p.depth = cam->depth;
    p.clearBackground = cam->clearBackground;
    p.backgroundColor = cam->backgroundColor;
    p.begin = commands_.size();
    append(cameras[i].scene);
    if (i + 1 == cameras.size() && !survivorsHaveCamera) append(persistent);
    p.end = commands_.size();
    passes_.push_back(p);
  }
  scratch_.clear();
}

Node* DrawList::topmostAt(Vec2 screen, Vec2 screenSize, bool raycastTargetsOnly) const {
  for (auto pass = passes_.rbegin(); pass != passes_.rend(); ++pass) {
    // The camera pointer is valid only while its node lives, so the node handle is checked before
    // the pointer is used.
    if (!pass->cameraNode.get()) continue;
    Ray ray = pass->camera->screenPointToRay(screen, screenSize);
    // Compares before decrementing, so the unsigned index cannot wrap below zero: a pass [2, 5)
    // visits 4, 3, 2.
    for (size_t i = pass->end; i-- > pass->begin;) {
      const DrawCommand& c = commands_[i];
      if (c.kind != DrawKind::Quad || (raycastTargetsOnly && !c.raycastTarget)) continue;
      float t;
      Vec2 uv;
      if (!intersectRect(ray, c.transform, c.rectMin, c.rectMax, t, uv)) continue;
      // If the node has been destroyed since the build, the search carries on to what lies
      // beneath.
      if (Node* n = c.node.get()) return n;
    }
  }
  return nullptr;
}

Node* topmostNodeAt(World& world, Vec2 screen, bool raycastTargetsOnly) {
  DrawList list;
  list.build(world, raycastTargetsOnly);
  return list.topmostAt(screen, world.service<Screen>().size(), raycastTargetsOnly);
}

// Takes the first component that has a picture: sprite renderer, then image, then mesh quad. The
// output is written only on success.
bool picturePixelToWorld(const Node& node, int px, int py, Vec3& out) {
  Vec2 min, max;
  float pw = 0, ph = 0;  // the picture's size in pixels
  bool flipX = false, flipY = false;
  if (auto* sr = node.getComponent<SpriteRenderer>(); sr && sr->sprite) {
    sr->localRect(min, max);
    pw = sr->sprite->w;
    ph = sr->sprite->h;
    flipX = sr->flipX;
    flipY = sr->flipY;
  } else if (auto* im = node.getComponent<Image>(); im && im->sprite) {
    // Uses the fitted rectangle, so with preserveAspect the empty margins do not shift the pixels.
    im->pictureRect(min, max);
    pw = im->sprite->w;
    ph = im->sprite->h;
  } else if (auto* mr = node.getComponent<MeshRenderer>(); mr && mr->mainTexture) {
    mr->localRect(min, max);
    pw = static_cast<float>(mr->mainTexture->width);
    ph = static_cast<float>(mr->mainTexture->height);
  } else {
    return false;
  }
  if (pw <= 0 || ph <= 0) return false;
  // The half aims at the pixel's centre. In a picture 4 pixels wide, px 0 gives u = 0.125, or
  // 0.875 when flipped; on a rectangle from -2 to 2 that is x = -1.5 or 1.5. Pixels outside the
  // picture are not rejected and land outside the rectangle.
  float u = (px + 0.5f) / pw, v = (py + 0.5f) / ph;
  if (flipX) u = 1 - u;
  if (flipY) v = 1 - v;
  out = node.transformPoint(Vec3(lerp(min.x, max.x, u), lerp(min.y, max.y, v), 0));
  return true;
}

}  // namespace gh
