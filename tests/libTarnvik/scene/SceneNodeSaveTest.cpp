/*
 * Checks how scene nodes are written back as scene graph text and how their properties are set by
 * name. One constant holds a small scene and another the text expected for it; the first test goes
 * from one to the other, and the second loads the saved text again to see what another round
 * changes. Later tests build single nodes by type word, compare their default output and run the
 * property interface, matching refusals against standard error.
 */
#include "SceneTestSupport.h"

#include "scene/SceneNode_Body.h"
#include "scene/SceneNode_Transform.h"

#include <gtest/gtest.h>
#include <iomanip>
#include <sstream>
#include <string>

using SceneTest::loadRoot;
using SceneTest::makeNode;
using Vorn::SceneNode;
using Vorn::StringList;

namespace {

// Saved as the scene graph saves: fixed notation with two decimals.
std::string save(const SceneNode& node, const std::string& strGap = "") {
  std::ostringstream os;
  // With these settings 0.5 held as a double comes out as 0.50. Integers are not affected, which
  // is why an Interval of 0 is expected as plain 0.
  os << std::fixed << std::setprecision(2);
  node.saveToSceneGraph(os, strGap);
  return os.str();
}

// With $m at 2 the position becomes 1 0 2 and the box gets mass 2 and extents 1 2 3. Of the
// switch, the case spelled 2 ends up in the tree and not the one spelled 2.000000, so the sphere
// with radius 0.5 is saved.
const char* const Scene =
    "( ; top comment\n"
    " (def $m 2)\n"
    " (nd Transform\n"
    "   ; place it\n"
    "   (setName t)\n"
    "   (setLocalPos 1 0 $m)\n"
    "   (nd Body (setBox $m 1 2 3))\n"
    "   (nd HingePerceptor (setName hj1)))\n"
    " (switch $m (1 (nd Sphere)) (2.000000 (nd Sphere)) (2 (nd Sphere (setRadius 0.5)))))";

// The text holds results, so neither the def nor the switch appears. Blanks count: a kept comment
// gets one more blank after its semicolon and an empty line behind it. The line about the space
// node comes from the save itself, as the source has no such comment.
const char* const Saved = "(\n"
                          "  ;  top comment\n"
                          "\n"
                          "  ; space node has no commands.\n"
                          "\n"
                          "  (nd Transform\n"
                          "    ;  place it\n"
                          "\n"
                          "    (setName t)\n"
                          "    (setLocalPos 1.00 0.00 2.00)\n"
                          "  \n"
                          "    (nd Body\n"
                          "      (setBox 2.00 1.00 2.00 3.00)\n"
                          "    )\n"
                          "  \n"
                          "    (nd HingePerceptor\n"
                          "      (setName hj1)\n"
                          "      ; Hinge jont perceptor has no commands.\n"
                          "    )\n"
                          "  )\n"
                          "\n"
                          "  (nd Sphere\n"
                          "    (setRadius 0.50)\n"
                          "  )\n"
                          ")\n";

TEST(SceneNodeSave, ATreeIsWrittenWithItsCommentsNamesIndentationAndResults) {
  auto r = loadRoot(Scene);
  ASSERT_TRUE(r.ok) << r.errors;
  EXPECT_EQ(save(*r.root), Saved);
}

// The blank after a semicolon is read as part of the comment and the save adds its own, so two
// blanks become three. Generated lines are read as ordinary comments too, so they come back once
// as a kept comment with two blanks and once newly generated with one.
TEST(SceneNodeSave, ASavedTreeLoadsAgainAndEveryKeptCommentGainsABlank) {
  auto r = loadRoot(Saved);
  ASSERT_TRUE(r.ok) << r.errors;
  EXPECT_EQ(save(*r.root), "(\n"
                           "  ;   top comment\n"
                           "  ;  space node has no commands.\n"
                           "\n"
                           "  ; space node has no commands.\n"
                           "\n"
                           "  (nd Transform\n"
                           "    ;   place it\n"
                           "\n"
                           "    (setName t)\n"
                           "    (setLocalPos 1.00 0.00 2.00)\n"
                           "  \n"
                           "    (nd Body\n"
                           "      (setBox 2.00 1.00 2.00 3.00)\n"
                           "    )\n"
                           "  \n"
                           "    (nd HingePerceptor\n"
                           "      ;  Hinge jont perceptor has no commands.\n"
                           "\n"
                           "      (setName hj1)\n"
                           "      ; Hinge jont perceptor has no commands.\n"
                           "    )\n"
                           "  )\n"
                           "\n"
                           "  (nd Sphere\n"
                           "    (setRadius 0.50)\n"
                           "  )\n"
                           ")\n");
}

// A field without a defined initial value could print a random number here, so a new saved field
// needs an initial value as well as its line in the row.
TEST(SceneNodeSave, NodesWithoutCommandsSaveTheirDefinedStartingValues) {
  // Every type saved straight after construction: nothing undefined is written.
  struct Case {
    const char* type;
    // An empty string means that the node writes nothing of its own, as for Transform. For Body
    // the type after set is still empty, the mass is 0.00 and no extents follow.
    const char* lines;
  } cases[] = {
      {"Transform", ""},
      {"Body", "  (set 0.00 )\n"},
      {"Box", "  (setExtents 1.00 1.00 1.00)\n  (setMaterial)\n"},
      {"SphereCollider", "  (setRadius 0.00)\n"},
      {"CCylinderCollider", "  (setParams 0.00 0.00)\n"},
      {"SingleMatNode", "  (setScale 1.00 1.00 1.00)\n  (load '')\n"},
      {"VisionPerceptor", "  (setStaticSenseAxis false)\n  (setSenseMyPos false)\n"
                          "  (addNoise false)\n"},
      {"RestrictedVisionPerceptor", "  (setStaticSenseAxis false)\n  (setSenseMyPos false)\n"
                                    "  (addNoise false)\n  (setInterval 0)\n"
                                    "  (setViewCones 0.00 0.00)\n"},
      {"ContactJointHandler",
       "  (setContactBounceMode false)\n  (setContactBounceValue 0.00)\n  (setMinBounceVel 0.00)\n"
       "  (setContactSlipMode false)\n  (setContactSlip 0.00 0.00)\n"
       "  (setContactSoftERPMode false)\n  (setContactSoftERP 0.00)\n"
       "  (setContactSoftCFMMode false)\n  (setContactSoftCFM 0.00)\n"},
      {"BoxCollider", "  (setBoxLengths 0.00 0.00 0.00)\n"},
      {"ObjectState", "  (setID )\n"},
      {"ForceResistancePerceptor", "  ; FRP has no commands.\n"},
      {"TransformCollider", "  ; TansformCollider has no commands.\n"},
  };
  for (const Case& c : cases) {
    auto node = makeNode(c.type);
    ASSERT_TRUE(node->loadFromSceneGraph(std::string("(nd ") + c.type + ")")) << c.type;
    EXPECT_EQ(save(*node), std::string("(nd ") + c.type + "\n" + c.lines + ")\n") << c.type;
  }
}

TEST(SceneNodeSave, OptionalLinesAndTheShortSlipForm) {
  // Some BoxCollider lines depend on what was set: the rotation and the exceptions appear here but
  // not in the default output above, and the unset local position is left out.
  auto r = loadRoot("((nd BoxCollider (setBoxLengths 1 2 3) (setRotation 0 0 5)"
                    "   (addNotCollideWithColliderName a 1) (addNotCollideWithColliderName b 0))"
                    " (nd ContactJointHandler (setContactSlip 0.2))"
                    " (nd TouchPerceptorHandler (setContactSlip 0.2)))");
  ASSERT_TRUE(r.ok) << r.errors;
  std::ostringstream os;
  // Called directly on a plain stream, so the two-decimal format of save does not apply and 5 is
  // written as 5, not 5.00.
  r.root->Children[0]->saveNodeSpecificCommands(os, "");
  EXPECT_EQ(os.str(), "(setBoxLengths 1 2 3)\n(setRotation 0 0 5)\n"
                      "(addNotCollideWithColliderName a 1)\n"
                      "(addNotCollideWithColliderName b 0)\n");
  // One slip value loads in both handlers but is saved differently: the contact handler writes the
  // single number again, the touch handler adds its second value, still 0. The closing bracket in
  // the search text tells the two forms apart.
  EXPECT_NE(save(*r.root->Children[1]).find("(setContactSlip 0.20)\n"), std::string::npos);
  EXPECT_NE(save(*r.root->Children[2]).find("(setContactSlip 0.20 0.00)\n"), std::string::npos);
}

TEST(SceneNodeProperties, NamesListTheBaseThenTheTypesPairs) {
  // The old entry shows that the call replaces the contents of the list and does not append.
  StringList names{"stale"};
  makeNode("Box")->getPropertyNames(names);
  // Entries come in pairs of property name and value type, so a reader has to step by two.
  EXPECT_EQ(names, (StringList{"Name", "string", "Type", "string", "Comment", "StringList",
                               "Extents", "VecPosition", "Materials", "StringList"}));
}

TEST(SceneNodeProperties, SettersCheckTheirValueCountsAndNames) {
  struct Case {
    const char* type;
    const char* property;
    StringList values;
    bool ok;
    // The full text expected on standard error, compared with its spacing and line break. Empty
    // covers success and also silent refusals, such as setting Type.
    const char* errors;
  } cases[] = {
      {"Box", "Name", {"n"}, true, ""},
      {"Box", "Name", {}, false, ""},
      {"Box", "Type", {"Sphere"}, false, ""},
      {"Box", "Comments", {"a", "b"}, true, ""},
      {"Box",
       "Extents",
       {"1", "2"},
       false,
       "(SceneNode_Box::setNodeSpecificPropertyValue Extents) Token size mismatch: 2\n"},
      {"Box",
       "Radius",
       {"1"},
       false,
       "(SceneNode_Box::parseNodeSpecificCommand) No such propery: Radius\n"},
      {"Transform",
       "DefaultPosition",
       {"1", "2"},
       false,
       "(SceneNode_Transform::setNodeSpecificPropertyValue DefaultPosition) Token size "
       "mismatch: 2\n"},
      {"Transform", "DefaultRotation", {"0", "0", "90"}, true, ""},
      {"AgentAspect",
       "DefaultPosition",
       {"1", "2", "3"},
       false,
       "(SceneNode_AgentAspect::parseNodeSpecificCommand) No such propery: DefaultPosition\n"},
      {"DragController",
       "LinearDrag",
       {"1"},
       false,
       "(SceneNode_DragController::parseNodeSpecificCommand) No such propery: LinearDrag\n"},
      {"Space",
       "DisableInnerCollision",
       {"a", "b"},
       false,
       "(SceneNode_Space::setNodeSpecificPropertyValue) Token size mismatch: 2\n"},
      {"Body",
       "Extents",
       {"1"},
       false,
       "(SceneNode_Body::setNodeSpecificPropertyValue Extents) Token size mismatch\n"},
      {"Body", "Mass", {"(eval 2 * 3)"}, true, ""},
      {"BoxCollider",
       "Unknown",
       {"1"},
       false,
       "(SceneNode_BoxCollider::setNodeSpecificPropertyValue Extents) Token size mismatch: 1\n"},
      {"SphereCollider",
       "Radius",
       {"1", "2"},
       false,
       "(SceneNode_SphereCollider::setNodeSpecificPropertyValue Extents) Token size mismatch: "
       "2\n"},
      {"ContactJointHandler",
       "Bounce",
       {"1", "2"},
       false,
       "(SceneNode_ContactJointHandler::parseNodeSpecificCommand) Token general size mismatch2\n"},
      {"TouchPerceptorHandler", "SlipMode", {"true"}, true, ""},
      {"Sphere", "Radius", {}, false, ""},
      {"Sphere",
       "Radius",
       {"1", "2"},
       false,
       "(SceneNode_Sphere::setNodeSpecificPropertyValue Radius) Values size mismatch2\n"},
      {"CCylinder",
       "Length",
       {"1", "2"},
       false,
       "(SceneNode_CCylinder::parseNodeSpecificCommand) Token size mismatch: 2\n"},
      {"CCylinderCollider",
       "Radius",
       {"1", "2"},
       false,
       "(SceneNode_CCylinderCollider::setNodeSpecificPropertyValue) Token size mismatch: 2\n"},
      {"StaticMesh",
       "MeshName",
       {"a", "b"},
       false,
       "(SceneNode_StaticMesh::setNodeSpecificPropertyValue MeshName) values.size != 1\n"},
      {"SingleMatNode",
       "Scale",
       {"1"},
       false,
       "(SceneNode_SingleMatNode::setNodeSpecificPropertyValue scale) values size mismatch : "
       "1\n"},
      {"VisionPerceptor",
       "AddNoise",
       {"1", "1"},
       false,
       "(SceneNode_VisionPerceptor::parseNodeSpecificCommand) Values size mismatch: 2\n"},
      {"RestrictedVisionPerceptor",
       "ViewCones",
       {"1"},
       false,
       "(SceneNode_RestrictedVisionPerceptor::setNodeSpecificPropertyValue ViewCones) Token "
       "size mismatch: 1\n"},
      {"ObjectState",
       "ID",
       {"a", "b"},
       false,
       "(SceneNode_ObjectState::setNodeSpecificPropertyValue ID) Token size mismatch2\n"},
      {"Camera",
       "Anything",
       {"1"},
       false,
       "(SceneNode_Camera::parseNodeSpecificCommand) No such propery: Anything\n"},
  };
  for (const Case& c : cases) {
    auto node = makeNode(c.type);
    // The capture has to start before the call and lasts until its text is fetched; GoogleTest
    // allows one stderr capture at a time.
    testing::internal::CaptureStderr();
    EXPECT_EQ(node->setPropertyValue(c.property, c.values), c.ok) << c.type << " " << c.property;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.errors) << c.type << " " << c.property;
  }
  // The table shows that a value was accepted, not what was stored, so two of its rows are
  // repeated here and read back. The expression 2 * 3 is worked out without a parent node and
  // gives a mass of 6.
  auto body = makeNode("Body");
  ASSERT_TRUE(body->setPropertyValue("Mass", {"(eval 2 * 3)"}));
  EXPECT_EQ(dynamic_cast<Vorn::SceneNode_Body&>(*body).Mass, 6);
  auto transform = makeNode("Transform");
  ASSERT_TRUE(transform->setPropertyValue("DefaultRotation", {"0", "0", "90"}));
  EXPECT_EQ(dynamic_cast<Vorn::SceneNode_Transform&>(*transform).Rotation,
            Vorn::VecPosition(0, 0, 90));
}

} // namespace
