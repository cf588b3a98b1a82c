/*
 * Exercises the scene language from text to node tree: variables, values, expressions, switches,
 * template imports, nesting limits and tree queries. Most tests hand a whole scene to loadRoot and
 * inspect the returned success flag, root node and error text; others call one parser method on a
 * lone node and capture stderr themselves. Error texts are mostly compared in full, so a changed
 * or additional message fails a test even when the resulting tree is right. Import tests swap the
 * globally installed template registry for an in-memory one and remove it afterwards. The last
 * tests cover transforms and the physics walk over finished trees.
 */
#include "SceneTestSupport.h"

#include "math/Matrix4.h"
#include "math/Quaternion.h"
#include "parse/SLangParser.h"
#include "scene/SceneNode.h"
#include "scene/SceneNode_Transform.h"
#include "scene/SceneTemplateRegistry.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using SceneTest::loadRoot;
using SceneTest::makeNode;
using Vorn::DT_ILLEGAL;
using Vorn::DT_NUMBER;
using Vorn::DT_STRING;
using Vorn::SceneNode;
using Vorn::SceneNode_Transform;
using Vorn::StringList;
using Vorn::TGenericData;
using Vorn::VecPosition;

namespace {

// Searches the direct children of the parent, so deeper nodes are reached by chaining calls. A
// child of another type gives null, and the tests dereference the result at once, so the names
// here have to match the scene text.
const SceneNode_Transform* transformNamed(const SceneNode& parent, const std::string& strName) {
  return dynamic_cast<const SceneNode_Transform*>(parent.getChildByName(strName));
}

// Wraps the core in iLevels pairs of opening and closing text. With "(eval 1 + ", "1", ")" and 2
// levels the result is "(eval 1 + (eval 1 + 1))".
std::string nested(const std::string& strOpen, const std::string& strCore,
                   const std::string& strClose, int iLevels) {
  std::string str;
  for (int i = 0; i < iLevels; ++i)
    str += strOpen;
  str += strCore;
  for (int i = 0; i < iLevels; ++i)
    str += strClose;
  return str;
}

TEST(SceneNodeVariables, DescendantsSeeDefinitionsSiblingsAndAncestorsDoNot) {
  auto r = loadRoot("((def $a 1)"
                    " (nd Transform (setName t1) (def $b 2)"
                    "   (nd Transform (setName inner) (setLocalPos $a $b 0)))"
                    " (nd Transform (setName t2) (setLocalPos $b 7 0)))");
  ASSERT_TRUE(r.ok) << "an unknown variable does not fail the load";
  EXPECT_EQ(transformNamed(*transformNamed(*r.root, "t1"), "inner")->Translation,
            VecPosition(1, 2, 0));
  // $b lives in the sibling t1, so t2 cannot resolve it: that component becomes 0 while the 7
  // beside it is still applied.
  EXPECT_EQ(transformNamed(*r.root, "t2")->Translation, VecPosition(0, 7, 0));
  EXPECT_EQ(r.errors, "(SceneNode::parseValue) Could not find variable $b\n");
  // The lookup from the root gives null as well, since a definition does not leak upwards out of
  // the node that made it.
  EXPECT_EQ(r.root->getDataByName("$b"), nullptr);
}

// Commands run in text order, so what a variable yields depends on where it is read. $a goes from
// 1 to 7 at the root, is 5 inside shadow, and is 7 again for plain. $late reads as 0 in plain and
// as 3 in after, because its definition stands between the two.
TEST(SceneNodeVariables, ShadowingRedefinitionAndLateDefinitions) {
  auto r = loadRoot("((def $a 1) (def $a 7)"
                    " (nd Transform (setName shadow) (def $a 5)"
                    "   (nd Transform (setName deep) (setLocalPos $a 0 0)))"
                    " (nd Transform (setName plain) (setLocalPos $a $late 0))"
                    " (def $late 3)"
                    " (nd Transform (setName after) (setLocalPos $late 0 0)))");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(transformNamed(*transformNamed(*r.root, "shadow"), "deep")->Translation.getX(), 5);
  EXPECT_EQ(transformNamed(*r.root, "plain")->Translation, VecPosition(7, 0, 0))
      << "the redefinition replaced the value and the shadow stayed in its subtree; $late was "
         "not yet defined";
  EXPECT_EQ(transformNamed(*r.root, "after")->Translation.getX(), 3);
  EXPECT_EQ(r.root->getDataByName("$a")->getValue(), "7");
  EXPECT_EQ(r.errors, "(SceneNode::parseValue) Could not find variable $late\n");
}

TEST(SceneNodeVariables, DefinitionNeedsThreeElementsAndReadsAnAncestorsValueOfItsOwnName) {
  // The value is evaluated before the new $x exists on the child, so the inner $x still means the
  // root's 4 and the child's own becomes 4 + 1 = 5.
  auto r = loadRoot("((def $x 4) (nd Transform (setName t) (def $x (eval $x + 1))"
                    " (setLocalPos $x 0 0)))");
  ASSERT_TRUE(r.ok) << r.errors;
  EXPECT_EQ(transformNamed(*r.root, "t")->Translation.getX(), 5);

  r = loadRoot("((def $x))");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.errors, "(SceneNode::parseDefine) Insufficient tokens\n");
}

// The start of a token decides its type, not the whole of it: "5abc" counts as a number and keeps
// its full text, while a lone "-" or "-a" is text. Evaluated numbers come back with six decimals,
// which matters wherever values are later compared or joined as text.
TEST(SceneNodeValues, TokensAreMarkedAsNumbersOrText) {
  struct Case {
    const char* token;
    const char* text;
    Vorn::TDataType type;
  } cases[] = {
      {"-1", "-1", DT_NUMBER},
      {".5", ".5", DT_NUMBER},
      {"5abc", "5abc", DT_NUMBER},
      {"-a", "-a", DT_STRING},
      {"'x'", "'x'", DT_STRING},
      {"abc", "abc", DT_STRING},
      {"-", "-", DT_STRING},
      {"", "", DT_STRING},
      {"(eval Nao.UseTexture)", "false", DT_STRING},
      {"(eval 1 + 1)", "2.000000", DT_NUMBER},
  };
  auto node = makeNode("Transform");
  for (const Case& c : cases) {
    const TGenericData value = node->parseValue(c.token);
    EXPECT_EQ(value.getValue(), c.text) << c.token;
    EXPECT_EQ(value.getDataType(), c.type) << c.token;
  }
}

// There is no operator precedence: 1 + 2 * 3 is (1 + 2) * 3 = 9. A doubled sign is consumed
// together with its operand and leaves the running value alone, so 2 -- 3 * 2 gives 2 * 2 = 4. An
// unknown single character such as x is an error instead.
TEST(SceneNodeValues, EvaluationGoesLeftToRightAndReportsItsErrors) {
  struct Case {
    const char* expression;
    const char* result;
    const char* errors;
  } cases[] = {
      {"(eval 1 + 2 * 3)", "9.000000", ""},
      {"(eval 10 / 4 - 1)", "1.500000", ""},
      {"(eval 2 ++ 3)", "2.000000", ""},
      {"(eval 2 -- 3 * 2)", "4.000000", ""},
      {"(eval $w * 2)", "6.000000", ""},
      {"(eval (eval 1 + 1) * (eval 2 + 1))", "6.000000", ""},
      {"(eval 1 x 2)", "", "(SceneNode::parseEvaluation) fatal: Unknown operator: x\n"},
      {"(eval 1 +)", "", "(SceneNode::parseEvaluation) fatal: No token after an operator\n"},
      {"(eval)", "", "(SceneNode::parseEvaluation) Insufficient tokens\n"},
      {"(eval 1 + 2", "", "(SceneNode::parseEvaluation) Could not parse S-Expression\n"},
  };
  auto node = makeNode("Transform");
  TGenericData w(3.0);
  // The dollar sign is part of the stored name, just as it is written in expressions.
  w.setName("$w");
  node->Variables.addData(w);
  for (const Case& c : cases) {
    // Capturing anew for each row ties the messages to the expression that caused them.
    testing::internal::CaptureStderr();
    const TGenericData value = node->parseEvaluation(c.expression);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.errors) << c.expression;
    EXPECT_EQ(value.getValue(), c.result) << c.expression;
    // Empty text alone does not mark a failure, since an empty token is a valid string value; the
    // illegal type is what tells the two apart.
    if (*c.errors != '\0') {
      EXPECT_EQ(value.getDataType(), DT_ILLEGAL) << c.expression;
    }
  }
}

// Parts are resolved before they are joined, so a computed number enters as its six-decimal text
// and (join x (eval 1 + 1)) gives x2.000000. A join needs at least two parts, and each failure
// returns an empty string along with its message.
TEST(SceneNodeValues, JoinConcatenatesResolvedParts) {
  struct Case {
    const char* expression;
    const char* result;
    const char* errors;
  } cases[] = {
      {"(join a b)", "ab", ""},
      {"(join x (eval 1 + 1))", "x2.000000", ""},
      {"(join ../ $side (join hip 1) /body)", "../lhip1/body", ""},
      {"(join a)", "", "(SceneNode::joinStrings) This is not a join command \n"},
      {"(glue a b)", "", "(SceneNode::joinStrings) This is not a join command \n"},
      {"(join a b", "", "(SceneNode::joinStrings) Could not split S-Expression\n"},
  };
  auto node = makeNode("Transform");
  TGenericData side(std::string("l"));
  side.setName("$side");
  node->Variables.addData(side);
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(node->joinStrings(c.expression), c.result) << c.expression;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.errors) << c.expression;
  }
  // readString resolves joins too, so commands that read their text through it accept nested
  // joins.
  EXPECT_EQ(node->readString("(join a (join b c))"), "abc");
}

// Surplus elements are reported but do not fail the load, and the first one becomes the name. A
// missing name does fail it.
TEST(SceneNodeNames, SetNameResolvesAndToleratesExtraElements) {
  auto r = loadRoot("((def $n head) (nd Transform (setName $n)) (nd Transform (setName a b)))");
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.root->Children.size(), 2u);
  EXPECT_EQ(r.root->Children[0]->Name, "head");
  EXPECT_EQ(r.root->Children[1]->Name, "a");
  EXPECT_EQ(r.errors, "(SceneNode::parseName) More tokens than expected\n");

  r = loadRoot("((nd Transform (setName)))");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.errors, "(SceneNode::parseName) Insufficient tokens\n");
}

TEST(SceneNodeSwitch, SplicesTheFirstMatchingCaseOnceAndInOrder) {
  auto node = makeNode("Transform");
  StringList tokens = {"(switch a (b (x)) (a i1 (i2 2) i3) (a never))", "next"};
  // The switch stays at index 0 and the items of the chosen case go in right behind it, so "next"
  // moves from index 1 to 4. The second case labelled a is ignored because the first match wins.
  ASSERT_TRUE(node->parseSwitch(tokens, 0));
  EXPECT_EQ(tokens, (StringList{"(switch a (b (x)) (a i1 (i2 2) i3) (a never))", "i1", "(i2 2)",
                                "i3", "next"}));

  // The spliced items run before the element that followed the switch, in their order.
  auto r = loadRoot("((def $s s)"
                    " (switch on (off (def $s never)) (on (def $s (join $s 1)) (def $s (join $s 2))"
                    "   (def $s (join $s 3))))"
                    " (def $s (join $s 4)))");
  ASSERT_TRUE(r.ok) << r.errors;
  // Each definition appends one digit to the previous value (s, s1, s12, s123, s1234), so a
  // skipped, repeated or reordered item would show in the text.
  EXPECT_EQ(r.root->getDataByName("$s")->getValue(), "s1234");
}

TEST(SceneNodeSwitch, LargeAndNestedSplicesKeepTheWalkValid) {
  // Many items force the token list to grow while it is walked; a case may hold a switch.
  std::string strItems;
  // Each item raises $n by one, which turns the final value into a count of the items that ran.
  for (int i = 0; i < 200; ++i)
    strItems += " (def $n (eval $n + 1))";
  auto r = loadRoot("((def $n 0) (switch 1 (0 (def $n -1)) (1" + strItems +
                    " (switch x (y (def $n -2)) (x" + strItems + ")))) (def $n (eval $n * 2)))");
  ASSERT_TRUE(r.ok) << r.errors;
  // The outer case adds 200 and the nested switch another 200, then the last definition doubles
  // 400 to 800. Had it run before the nested items, the result would be 200 * 2 + 200 = 600.
  EXPECT_EQ(r.root->getDataByName("$n")->getValue(), "800.000000");
}

// A computed 1 has the text "1.000000" and therefore misses the label 1. A switch with a single
// case is rejected even if that case would match. Cases are examined in order, so a malformed one
// fails the switch although a later case would match, and a matching label without items is an
// error too.
TEST(SceneNodeSwitch, LabelsCompareAsTextAndFailuresAreReported) {
  struct Case {
    const char* scene;
    bool ok;
    const char* name;
    const char* errors;
  } cases[] = {
      {"((def $v (eval 0 + 1)) (switch $v (1 (setName plain)) (1.000000 (setName six))))", true,
       "six", ""},
      {"((switch 1 (1 (setName one))))", false, "",
       "(SceneNode::parseSwitch) Token size less than needed: 3\n"},
      {"((switch z (a (setName a)) (b (setName b))))", false, "",
       "(SceneNode::parseSwitch) No case was true for switch: ('', z string)\n"},
      {"((switch a (a) (b (setName b))))", false, "",
       "(SceneNode::parseSwitch) Insufficient tokens for case statement: (a)\n"},
      {"((switch a b (a (setName a))))", false, "",
       "(SceneNode::parseSwitch) Could not split case S-Expression: b\n"},
  };
  // The root is available even after a failed load, which lets the name be checked on failing
  // rows: it stays empty because no case was run.
  for (const Case& c : cases) {
    auto r = loadRoot(c.scene);
    EXPECT_EQ(r.ok, c.ok) << c.scene;
    EXPECT_EQ(r.root->Name, c.name) << c.scene;
    EXPECT_EQ(r.errors, c.errors) << c.scene;
  }
}

// An unknown node type is dropped with its whole subtree and the load goes on; its inner command
// is never run, so bar raises no error. An unknown command inside a known node instead fails that
// node and every ancestor up to the root.
TEST(SceneNodeLoading, UnknownTypesAreSkippedAndUnknownCommandsFailTheLoad) {
  auto r = loadRoot("((nd Foo (bar 1)) (nd transform) (nd Transform (setName kept)))");
  EXPECT_TRUE(r.ok);
  ASSERT_EQ(r.root->Children.size(), 1u);
  EXPECT_EQ(r.root->Children[0]->Name, "kept");
  EXPECT_EQ(r.errors, "(nd Foo (bar 1))\n"
                      "(SceneNode::addNode) Could not find scene node factory for 'Foo'\n"
                      "(nd transform)\n"
                      "(SceneNode::addNode) Could not find scene node factory for 'transform'\n");

  r = loadRoot("((nd Transform (nd Box (setExtents 1 1 1) (frobnicate 1))) (nd Sphere))");
  EXPECT_FALSE(r.ok);
  // The Sphere is absent as well, since loading stops at the first failing element.
  EXPECT_TRUE(r.root->Children.empty()) << "the failing child is discarded";
  EXPECT_EQ(r.errors, "(SceneNode_Box::parseNodeSpecificCommand) Unknown command: frobnicate\n");
}

// An empty list is accepted as nothing to do. A joint word on a node that is no joint is reported
// without failing the load, whereas an unclosed expression, a missing type or a bare word in place
// of a command does fail it.
TEST(SceneNodeLoading, ExpressionErrorsAndJointWordsOnOtherNodes) {
  struct Case {
    const char* expression;
    bool ok;
    const char* errors;
  } cases[] = {
      {"(nd Transform (setLocalPos 1 2 3)", false,
       "(SceneNode::loadFromSceneGraph) Could not split S-Expression: '(nd Transform "
       "(setLocalPos 1 2 3)'\n"},
      {"(nd)", false, "(SceneNode::loadFromSceneGraph) No node type specified\n"},
      {"()", true, ""},
      {"(nd HingeJoint)", true, "(SceneNode::loadFromSceneGraph) Could not cast joint instance\n"},
      {"(nd Transform word)", false,
       "(SceneNode::parseCommand) Could not split sub "
       "S-Expression: 'word'\n"},
  };
  for (const Case& c : cases) {
    auto node = makeNode("Transform");
    testing::internal::CaptureStderr();
    EXPECT_EQ(node->loadFromSceneGraph(c.expression), c.ok) << c.expression;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.errors) << c.expression;
  }
}

// 5000 levels lie far beyond the limit of 256, so the parsers have to stop by counting depth.
// Nested nodes, expressions and joins are each tried, as each recurses through its own method.
TEST(SceneNodeLoading, DeepNestingIsRefusedWithoutExhaustingTheStack) {
  const std::string strMessage = "Nesting deeper than 256 levels";
  auto r = loadRoot("(" + nested("(nd Transform ", "", ")", 5000) + ")");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.errors.find("(SceneNode::loadFromParsedTokens) " + strMessage), std::string::npos);

  r = loadRoot("((nd Transform (setLocalPos " + nested("(eval 1 + ", "1", ")", 5000) + " 0 0)))");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.errors.find(strMessage), std::string::npos);

  auto node = makeNode("Transform");
  testing::internal::CaptureStderr();
  EXPECT_EQ(node->parseEvaluation(nested("(eval 1 + ", "1", ")", 5000)).getValue(), "");
  EXPECT_EQ(node->joinStrings(nested("(join a ", "b", ")", 5000)), "");
  const std::string strErrors = testing::internal::GetCapturedStderr();
  EXPECT_NE(strErrors.find("(SceneNode::parseEvaluation) " + strMessage), std::string::npos);
  EXPECT_NE(strErrors.find("(SceneNode::joinStrings) " + strMessage), std::string::npos);

  // Guards the other side of the limit: 100 levels are still below 256 and must load without
  // complaint.
  r = loadRoot("(" + nested("(nd Transform ", "", ")", 100) + ")");
  EXPECT_TRUE(r.ok) << "ordinary depths load";
}

// A registry whose templates are inline texts: it binds the parameters $p0, $p1, ... at the
// importing node and runs the template's elements there.
class InlineTemplates : public Vorn::SceneTemplateRegistry {
public:
  // Pairs of import path and template text; the first pair with a matching path is used.
  std::vector<std::pair<std::string, std::string>> templates;
  // Paths in call order, recorded before the lookup, so imports that fail or find no template are
  // listed too.
  std::vector<std::string> requested;
  // Argument values of each call, at the same index as its path in requested.
  std::vector<Vorn::TemplateValueList> received;

  // An unknown path is told apart from a template that was found but failed to run, because the
  // importing node prints its own message for the former.
  Vorn::TemplateImportT importTemplate(const std::string& strPath, SceneNode& node,
                                       const Vorn::TemplateValueList& values) override {
    requested.push_back(strPath);
    received.push_back(values);
    // The requested path gains one "chain/" per step: "chain/" imports "chain/chain/" and so on.
    // No path repeats, so the check for recursive imports cannot end the chain and the depth limit
    // has to.
    if (strPath.compare(0, 6, "chain/") == 0) {
      // An endless chain of distinct templates, each nesting the next one level deeper.
      StringList tokens{"(nd Transform (importScene chain/" + strPath + "))"};
      return node.loadFromParsedTokens(tokens, 0) ? Vorn::IMPORT_DONE : Vorn::IMPORT_FAILED;
    }
    for (const auto& t : templates) {
      if (t.first != strPath)
        continue;
      for (std::size_t i = 0; i < values.size(); ++i) {
        // The entry can be written even if the node had no such variable before. A second import
        // at the same node overwrites $p0, $p1 and so on; nodes built by the first import keep
        // what they resolved while loading.
        TGenericData* bound = node.Variables.getData("$p" + std::to_string(i));
        bound->setValue(values[i]);
      }
      // The outer parentheses of the template text are split off here, so its elements run
      // directly on the importing node rather than on a new one.
      StringList tokens;
      Vorn::SLangParser::parseSExpression(t.second, tokens, nullptr);
      return node.loadFromParsedTokens(tokens, 0) ? Vorn::IMPORT_DONE : Vorn::IMPORT_FAILED;
    }
    return Vorn::IMPORT_NO_TEMPLATE;
  }
};

class SceneNodeImport : public ::testing::Test {
protected:
  void SetUp() override { Vorn::SceneTemplateRegistry::install(&m_Templates); }
  // The installed pointer is global and refers to a member of the fixture, which is destroyed
  // after this call. Leaving it in place would let a later test reach a dead object.
  void TearDown() override { Vorn::SceneTemplateRegistry::install(nullptr); }
  InlineTemplates m_Templates;
};

TEST_F(SceneNodeImport, ArgumentsAreResolvedAtTheImportingNodeAndTheTemplateRunsThere) {
  m_Templates.templates = {{"limb.rsg", "((nd Transform (setName $p1) (setLocalPos $p0 0 0)))"}};
  // The arguments reach the registry already resolved at the root: 2 * 3 arrives as "6.000000",
  // and the join with $w as "arm4".
  auto r = loadRoot("((def $w 4) (importScene limb.rsg (eval 2 * 3) (join arm $w))"
                    " (importScene limb.rsg 1 leg))");
  ASSERT_TRUE(r.ok) << r.errors;
  ASSERT_EQ(m_Templates.received.size(), 2u);
  EXPECT_EQ(m_Templates.received[0][0].getValue(), "6.000000");
  EXPECT_EQ(m_Templates.received[0][1].getValue(), "arm4");
  ASSERT_EQ(r.root->Children.size(), 2u) << "the same template may be imported again";
  EXPECT_EQ(transformNamed(*r.root, "arm4")->Translation.getX(), 6);
  EXPECT_EQ(transformNamed(*r.root, "leg")->Translation.getX(), 1);
  // A path is listed only while its import is running. That is what lets limb.rsg be imported
  // twice in a row without counting as recursive.
  EXPECT_TRUE(r.root->ImportingTemplates.empty());
}

// The recursion check covers imports still running at ancestor nodes: self.rsg is found although
// the second import sits in a child Transform, and a.rsg is found by way of b.rsg. The unknown
// command in bad.rsg is reported under the root's class because the template runs on the root
// itself.
TEST_F(SceneNodeImport, MissingFailingAndSelfImportingTemplatesFailTheLoad) {
  m_Templates.templates = {{"bad.rsg", "((nope))"},
                           {"self.rsg", "((nd Transform (importScene self.rsg)))"},
                           {"a.rsg", "((importScene b.rsg))"},
                           {"b.rsg", "((nd Transform (importScene a.rsg)))"}};
  struct Case {
    const char* scene;
    const char* errors;
  } cases[] = {
      {"((importScene none.rsg 1))",
       "(SceneNode::parseImportScene) Could not acquire template instance: 'none.rsg'\n"},
      {"((importScene))", "(SceneNode::parseImportScene) Insufficient tokens\n"},
      {"((importScene bad.rsg))",
       "(SceneNode_Root::parseNodeSpecificCommand) Unknown command: nope\n"},
      {"((importScene self.rsg))",
       "(SceneNode::parseImportScene) Recursive import of template: 'self.rsg'\n"},
      {"((importScene a.rsg))",
       "(SceneNode::parseImportScene) Recursive import of template: 'a.rsg'\n"},
  };
  for (const Case& c : cases) {
    auto r = loadRoot(c.scene);
    EXPECT_FALSE(r.ok) << c.scene;
    EXPECT_EQ(r.errors, c.errors) << c.scene;
  }
  // Without a registry an import fails with the same message as an unknown path, even for a.rsg,
  // which the table does contain.
  Vorn::SceneTemplateRegistry::install(nullptr);
  auto r = loadRoot("((importScene a.rsg))");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.errors, "(SceneNode::parseImportScene) Could not acquire template instance: "
                      "'a.rsg'\n");
}

TEST_F(SceneNodeImport, EndlessChainsOfDistinctTemplatesAreCapped) {
  auto r = loadRoot("((importScene chain/))");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.errors.find("Nesting deeper than 256 levels"), std::string::npos) << r.errors;
  // Each level asks for one further template, so the number of requests is bounded by the depth
  // limit of 256 plus one.
  EXPECT_LE(m_Templates.requested.size(), 257u);
}

TEST(SceneNodeTree, QueriesLookAtDirectChildrenAndListDescendantsInPreOrder) {
  auto r = loadRoot("((nd Transform (setName a) (nd Body (setName a1)) (nd Body (setName a2)))"
                    " (nd Body (setName b)) (nd Transform (setName c)))");
  ASSERT_TRUE(r.ok);
  const SceneNode& root = *r.root;
  EXPECT_TRUE(root.childExists("b"));
  EXPECT_FALSE(root.childExists("a1")) << "grandchildren are not children";
  // An empty name matches any child of the given type and the first in order wins, here a before
  // c. With a name given, both must fit, which is why Body with c gives null.
  EXPECT_EQ(root.getChildByType("Transform", "")->Name, "a");
  EXPECT_EQ(root.getChildByType("Transform", "c")->Name, "c");
  EXPECT_EQ(root.getChildByType("Body", "c"), nullptr);
  // The query appends to the list it is given, so the root put in beforehand stays first and shows
  // up as the empty name.
  std::vector<SceneNode*> nodes{r.root.get()};
  r.root->queryChildren(nodes);
  std::vector<std::string> names;
  for (const SceneNode* node : nodes)
    names.push_back(node->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"", "a", "a1", "a2", "b", "c"}));
  r.root->clear();
  EXPECT_TRUE(r.root->Children.empty());
}

// The parent's matrix stands on the left of the product, so a point passes through the node's own
// transform first and then through the parent's.
TEST(SceneNodeTree, FullTransformAppliesParentAfterOwn) {
  auto r = loadRoot("((nd Transform (setName outer) (setLocalPos 1 0 0) (setLocalRotation 0 0 90)"
                    "  (nd Transform (setName inner) (setLocalPos 0 2 0) (nd Body (setName b)))))");
  ASSERT_TRUE(r.ok);
  const SceneNode* outer = r.root->getChildByName("outer");
  const SceneNode* inner = outer->getChildByName("inner");
  const SceneNode* body = inner->getChildByName("b");
  Vorn::Quaternion turn;
  turn.fromEulerAngles(VecPosition(0, 0, 90));
  const Vorn::Matrix4 outerOwn =
      Vorn::Matrix4::createTransform(VecPosition(1, 0, 0), VecPosition(1, 1, 1), turn);
  const Vorn::Matrix4 innerOwn = Vorn::Matrix4::getTranslationMatrix(VecPosition(0, 2, 0));
  EXPECT_EQ(r.root->getFullTransform(), Vorn::Matrix4::identity);
  EXPECT_EQ(outer->getFullTransform(), outerOwn);
  EXPECT_EQ(inner->getFullTransform(), outerOwn * innerOwn);
  EXPECT_EQ(body->getFullTransform(), outerOwn * innerOwn) << "a body adds the identity";
  // The inner origin turns with the outer transform: (0, 2, 0) becomes (-2, 0, 0), plus (1, 0, 0).
  const VecPosition origin = body->getFullTransform().getTranslation();
  // Compared with a tolerance because the sine and cosine of a 90 degree turn carry rounding
  // errors.
  EXPECT_NEAR(origin.getX(), -1, 1e-9);
  EXPECT_NEAR(origin.getY(), 0, 1e-9);
}

// Counts the visits of the physics walk.
class CountingNode : public SceneNode_Transform {
public:
  // Keeps a reference to the caller's counter, so the counter has to outlive the node; all nodes
  // of one tree share it.
  explicit CountingNode(int& visits) : m_Visits(visits) {}
  // Counts first and then passes the caller on to the base class, which carries the walk to the
  // neighbouring nodes. Without that call the walk would end here.
  void updatePhysics(const SceneNode* caller) override {
    ++m_Visits;
    SceneNode_Transform::updatePhysics(caller);
  }

private:
  int& m_Visits;
};

TEST(SceneNodeTree, PhysicsWalkVisitsEveryNodeOnceFromAnyStart) {
  int visits = 0;
  CountingNode root(visits);
  CountingNode* child = new CountingNode(visits);
  CountingNode* leaf = new CountingNode(visits);
  CountingNode* sibling = new CountingNode(visits);
  // The tree is wired by hand, so each link is set in both directions: the walk needs Children to
  // go down and the parent to go up.
  root.Children = {child, sibling};
  child->setParent(&root);
  sibling->setParent(&root);
  child->Children = {leaf};
  leaf->setParent(child);
  // A walk starts with the node passing itself as caller. From the leaf it has to climb to child
  // and root and then descend to sibling, four visits in all; a node visited again on the way back
  // would raise the count.
  leaf->updatePhysics(leaf);
  EXPECT_EQ(visits, 4);
  visits = 0;
  root.updatePhysics(&root);
  EXPECT_EQ(visits, 4);
}

} // namespace
