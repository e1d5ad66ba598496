// Copies of scene nodes: fields, bindings, inner references and the lifecycle of the copy.
#include <gtest/gtest.h>

#include "engine/components/button.h"
#include "engine/components/image.h"
#include "engine/core/node.h"
#include "engine/core/reflect.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/scenes/clone.h"

namespace gh {
namespace {

// Holds one reference into the copied subtree and one out of it, so a single clone shows both
// treatments of a NodeRef. The flag is not described to the reflection; only awake() writes it.
class Palette : public Behaviour {
  GH_CLASS(Palette, Behaviour)
 public:
  static void describe(Reflect<Palette>& r) { r.field("label", &Palette::label).field("outside", &Palette::outside).field("number", &Palette::number); }
  NodeRef label;
  NodeRef outside;
  int number = 0;
  bool sawLabelInAwake = false;
  // The parent check matters: a label still pointing at the template's child would not be null,
  // but its parent would be the template and not this node, so the flag would stay false.
  void awake() override { sawLabelInAwake = label.get() != nullptr && label->parent() == node(); }
};

TEST(Clone, CopiesFieldsAndPointsInnerReferencesAtTheCopy) {
  World w;
  Scene* s = w.createScene("s");
  Node* other = s->createRoot("Other");
  Node* parent = s->createRoot("Parent");
  Node* tmpl = parent->createChild("Template");
  Node* label = tmpl->createChild("Label");
  tmpl->setTag("ColorButton");
  tmpl->setLocalPosition({1, 2, 0});
  auto* im = tmpl->addComponent<Image>();
  im->color = Color{1, 0, 0, 0.5f};
  im->width = 42;
  auto* p = tmpl->addComponent<Palette>();
  p->label = label;
  p->outside = other;
  p->number = 7;
  auto* b = tmpl->addComponent<Button>();
  b->addBinding({NodeRef(tmpl), "Pick", Value(3)});
  // The copy takes over this inactive state, so the test has to activate it before reading what
  // awake() recorded.
  tmpl->setActive(false);

  Node* copy = cloneNode(tmpl, parent);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(parent->childCount(), 2u);
  EXPECT_EQ(copy->name(), "Template");
  EXPECT_EQ(copy->tag(), "ColorButton");
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->localPosition(), (Vec3{1, 2, 0}));
  ASSERT_EQ(copy->childCount(), 1u);
  auto* cim = copy->getComponent<Image>();
  EXPECT_EQ(cim->width, 42);
  EXPECT_EQ(cim->color.a, 0.5f);
  auto* cp = copy->getComponent<Palette>();
  EXPECT_EQ(cp->number, 7);
  EXPECT_EQ(cp->label.get(), copy->child(0));  // inner reference follows the copy
  EXPECT_EQ(cp->outside.get(), other);          // outer reference stays
  ASSERT_EQ(copy->getComponent<Button>()->bindings().size(), 1u);
  // The binding targets the template's own root, so the remapping must cover the root as well as
  // its descendants, and references held in a button's bindings as well as described fields.
  EXPECT_EQ(copy->getComponent<Button>()->bindings()[0].target.get(), copy);
  copy->setActive(true);
  EXPECT_TRUE(cp->sawLabelInAwake);  // awake ran with the fields already set
}

}  // namespace
}  // namespace gh
