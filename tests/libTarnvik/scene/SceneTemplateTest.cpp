/*
 * Checks how scene template files are loaded, cached and imported, by writing small files to a
 * temporary folder and comparing the resulting nodes, variables and exact error text. Most tests
 * reach a template through the TemplateFactory singleton or through an importScene expression,
 * which finds that same cache via SceneTemplateRegistry. Both are process-wide, so the fixture
 * installs and empties the cache before a test body runs and empties it again afterwards. Standard
 * error is captured around the call under test, and a capture must be collected before the next
 * one starts.
 */
#include "scene/SceneTemplate.h"
#include "TarnvikConfig.h"
#include "scene/SceneNode.h"
#include "scene/SceneNodeFactoryManager.h"
#include "scene/SceneNode_Transform.h"
#include "scene/SceneTemplateRegistry.h"
#include "scene/TemplateFactory.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;
using Vorn::SceneNode;
using Vorn::SceneTemplate;
using Vorn::TemplateFactory;

namespace {

// A fresh folder for the template files of one test, and an empty template cache.
class SceneTemplateTest : public ::testing::Test {
protected:
  // The registry is pointed at the factory before the cache is emptied, so imports and direct
  // factory calls in the test body see the same empty cache.
  void SetUp() override {
    std::string strPattern = (fs::temp_directory_path() / "tarnvik-templ-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
    // buffer. The finished name is copied to m_Dir only afterwards.
    ASSERT_NE(mkdtemp(&strPattern[0]), nullptr);
    m_Dir = strPattern;
    // Other tests may have put a registry of their own in its place.
    Vorn::SceneTemplateRegistry::install(TemplateFactory::getSingleton());
    TemplateFactory::getSingleton()->clear();
  }
  void TearDown() override {
    TemplateFactory::getSingleton()->clear();
    std::error_code ec;
    // The error_code overload reports a failed removal through ec, so cleanup cannot throw out of
    // the teardown.
    fs::remove_all(m_Dir, ec);
  }

  std::string write(const std::string& strName, const std::string& strText) {
    const fs::path path = m_Dir / strName;
    // The stream is a temporary, destroyed at the end of this statement. The text is therefore
    // flushed and the file closed before the path is handed to a loader.
    std::ofstream(path) << strText;
    return path.string();
  }

  // Loads the items as a root's expression; the errors land in `strErr`.
  std::unique_ptr<SceneNode> load(const std::string& strItems, std::string& strErr, bool& bOk) {
    // The empty type word yields the root node, and the unique_ptr takes ownership of it.
    // Capturing starts only after this, so strErr holds what the load wrote and nothing from
    // creating the node.
    std::unique_ptr<SceneNode> root(
        Vorn::SceneNodeFactoryManager::getSingleton()->getMatchingSceneNode(""));
    testing::internal::CaptureStderr();
    // The added parentheses turn the items into one expression, so callers pass "(def $w 3) (nd
    // ...)" without an outer list. A null root gives false instead of a crash.
    bOk = root && root->loadFromSceneGraph("(" + strItems + ")");
    strErr = testing::internal::GetCapturedStderr();
    return root;
  }

  static std::string variable(const SceneNode& node, const std::string& strName) {
    const Vorn::TGenericData* data = node.getDataByName(strName);
    return data == nullptr ? "<none>" : data->getAsString();
  }

  fs::path m_Dir;
};

// ---- loading

TEST_F(SceneTemplateTest, HeaderAndCountErrors) {
  // A file must split into exactly two expressions, header and body: the header with two bodies
  // gives the count 3, and the header alone gives 1. The version "1.0" is refused although it
  // equals 1 as a number, so the minor version has to be spelled as the loader expects.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"(RubySceneGraph 0 1)\n((nd Transform))",
       "(SceneTemplate::loadTemplateHeader) This is not a scene version command: RubySceneGraph"},
      {"(RSG 1 1)((nd Transform))",
       "(SceneTemplate::loadTemplateHeader) Major version is not supported: 1"},
      {"(RSG 0 1.0)((nd Transform))",
       "(SceneTemplate::loadTemplateHeader) Minor version is not supported: 1.0"},
      {"(RSG 0)((nd Transform))", "(SceneTemplate::loadTemplateHeader) Token size mismatch"},
      {"(RSG 0 1)((nd Transform))((nd Transform))",
       "(SceneTemplate::SceneTemplate) Insufficient or excessive amount of tokens: 3"},
      {"; only a header\n(RSG 0 1)",
       "(SceneTemplate::SceneTemplate) Insufficient or excessive amount of tokens: 1"},
      {"(RSG 0 1)((nd Transform)", "(SceneTemplate::SceneTemplate) Could not split S-Expression"},
      {"(RSG 0 1)()", "(SceneTemplate::SceneTemplate) Insufficient tokens:()"},
      {"(RSG 0 1)((templ $a b) (setName $a))",
       "SceneTemplate::parseTemplate: This is not a variable decleration: 'b'"},
  };
  int iFile = 0;
  for (const auto& c : cases) {
    // A new name per case (bad0.rsg, bad1.rsg and so on) keeps an earlier case from influencing a
    // later one through the cache.
    const std::string strPath = write("bad" + std::to_string(iFile++) + ".rsg", c.text);
    testing::internal::CaptureStderr();
    EXPECT_EQ(TemplateFactory::getSingleton()->getTemplateInstance(strPath), nullptr) << c.text;
    // The whole captured text is compared, so a second message after the expected one would fail
    // the case too.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(c.message) + "\n") << c.text;
  }
  // None of the refused files may leave an entry behind, or a later request could be given a
  // half-loaded template.
  EXPECT_TRUE(TemplateFactory::getSingleton()->getTemplates().empty());
}

// The declaration is found by its templ word and not by its position: here it follows (setName x).
// Comments before, between, inside and after the two expressions must not count as tokens.
TEST_F(SceneTemplateTest, DeclarationAndComments) {
  const std::string strPath =
      write("decl.rsg", "; leading comment\n(RSG 0 1) ; after the header\n"
                        "(\n (setName x) ; a comment in the body\n (templ $a $b)\n"
                        " (nd Transform (setName $a))\n (templ $c)\n)\n; trailing\n");
  // The template is loaded directly, without the factory, so the parsed parts can be inspected
  // with no cache involved.
  SceneTemplate templ;
  ASSERT_TRUE(templ.initTemplate(strPath));
  EXPECT_EQ(templ.getTemplateName(), strPath);
  EXPECT_EQ(templ.getParameterNames(), (Vorn::StringList{"$a", "$b"}));
  // Only the first declaration is one; it leaves the body, the second stays an element.
  EXPECT_EQ(templ.getTemplateTokens(),
            (Vorn::StringList{"(setName x)", "(nd Transform (setName $a))", "(templ $c)"}));
  std::string strMajor;
  std::string strMinor;
  templ.getTemplateVersion(strMajor, strMinor);
  EXPECT_EQ(strMajor, "0");
  EXPECT_EQ(strMinor, "1");

  SceneTemplate empty;
  // A templ without parameters is accepted with a warning. It still counts as the declaration, so
  // it is taken out of the body and only (setName y) remains.
  const std::string strEmpty = write("empty.rsg", "(RSG 0 1)((templ) (setName y))");
  testing::internal::CaptureStderr();
  ASSERT_TRUE(empty.initTemplate(strEmpty));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "(SceneTemplate::parseTemplate) Warning: No parameters: (templ)\n");
  EXPECT_TRUE(empty.getParameterNames().empty());
  EXPECT_EQ(empty.getTemplateTokens(), (Vorn::StringList{"(setName y)"}));

  // Never loaded: injection fails silently.
  SceneTemplate unloaded;
  std::unique_ptr<SceneNode> node(
      Vorn::SceneNodeFactoryManager::getSingleton()->getMatchingSceneNode("Transform"));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(unloaded.injectTemplate(*node, {}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// ---- the cache

TEST_F(SceneTemplateTest, CachedUnderTheOpenedName) {
  TemplateFactory* factory = TemplateFactory::getSingleton();
  const std::string strPath = write("cached.rsg", "(RSG 0 1)((setName x))");
  SceneTemplate* first = factory->getTemplateInstance(strPath);
  ASSERT_NE(first, nullptr);
  // Comparing pointers proves that the second request returned the cached object and did not parse
  // the file again into an equal one.
  EXPECT_EQ(factory->getTemplateInstance(strPath), first);
  EXPECT_EQ(factory->getTemplates().size(), 1u);

  // A failed load is not cached: once the file exists it loads.
  const std::string strLater = (m_Dir / "later.rsg").string();
  testing::internal::CaptureStderr();
  // The file does not exist yet. The size check below shows that the failure left the cache at one
  // entry, so the later request tries the disk again.
  EXPECT_EQ(factory->getTemplateInstance(strLater), nullptr);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(factory->getTemplates().size(), 1u);
  write("later.rsg", "(RSG 0 1)((setName y))");
  EXPECT_NE(factory->getTemplateInstance(strLater), nullptr);
  EXPECT_EQ(factory->getTemplates().size(), 2u);
}

TEST_F(SceneTemplateTest, TheCacheIsTheRegistryOfImports) {
  using Vorn::SceneTemplateRegistry;
  const std::string strPath = write("one.rsg", "(RSG 0 1)((nd Transform (setName one)))");
  // Undoes the fixture's install. The singleton already exists by now, so the check below shows
  // that getSingleton() installs the factory again even when it does not have to create it.
  SceneTemplateRegistry::install(nullptr);
  TemplateFactory* factory = TemplateFactory::getSingleton();
  EXPECT_EQ(SceneTemplateRegistry::getInstalled(), factory);
  std::string strErr;
  bool bOk = false;
  // The import must land in the factory's own cache, which the size of 1 below confirms; loading
  // the node tree alone would not prove it.
  std::unique_ptr<SceneNode> root = load("(importScene " + strPath + ")", strErr, bOk);
  EXPECT_TRUE(bOk) << strErr;
  EXPECT_EQ(factory->getTemplates().size(), 1u);

  // Freeing uninstalls it, so no import reaches a deleted cache; a new one starts empty.
  TemplateFactory::freeSingleton();
  // This has to be checked before getSingleton() is called again, since that call creates and
  // installs a new factory. The local pointer `factory` dangles from here on.
  EXPECT_EQ(SceneTemplateRegistry::getInstalled(), nullptr);
  // The returned tree is dropped at once, because only the result matters: the file still exists,
  // so the import can fail only for want of a registry.
  load("(importScene " + strPath + ")", strErr, bOk);
  EXPECT_FALSE(bOk);
  EXPECT_TRUE(TemplateFactory::getSingleton()->getTemplates().empty());
  EXPECT_EQ(SceneTemplateRegistry::getInstalled(), TemplateFactory::getSingleton());
}

TEST_F(SceneTemplateTest, MissingNameIsLookedUpBelowTheBaseFolder) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(TemplateFactory::getSingleton()->getTemplateInstance("rsg/no/such/template.rsg"),
            nullptr);
  // RSG_BASE_PATH is joined to its neighbours as a string literal at compile time. The message
  // gives the path tried last, below the base folder, and not the name as requested.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "(SceneTemplate::SceneTemplate) Could not open file: '" RSG_BASE_PATH
            "/rsg/no/such/template.rsg'\n");
}

// Restores the working folder when the test ends.
class WorkingFolder {
public:
  // m_Saved is initialised before the body changes folder, so it holds the folder to return to. If
  // the change throws, the working folder has not moved.
  explicit WorkingFolder(const fs::path& path) : m_Saved(fs::current_path()) {
    fs::current_path(path);
  }
  // Runs when the test body ends, before the fixture's TearDown, so the process has left the test
  // folder by the time it is removed. The error_code overload keeps the destructor from throwing.
  ~WorkingFolder() {
    std::error_code ec;
    fs::current_path(m_Saved, ec);
  }

private:
  fs::path m_Saved;
};

// The cache is searched by the requested name but filled under the opened one. A short name that
// opens below the base folder therefore never matches its own entry, and a repeated request loads
// the file again.
TEST_F(SceneTemplateTest, ShortNameBelowTheBaseFolderLoadsOnEveryRequest) {
  std::error_code ec;
  // The short name climbs out of the base folder with ".." steps, which the system can only follow
  // if that folder exists.
  if (!fs::is_directory(RSG_BASE_PATH, ec))
    GTEST_SKIP() << "the base folder " RSG_BASE_PATH " does not exist";
  write("base.rsg", "(RSG 0 1)((setName x))");
  // A name relative to the base folder that reaches the file in the test folder; from a deep
  // working folder of its own it names nothing, so only the base folder finds it.
  const std::string strShort =
      fs::relative(m_Dir / "base.rsg", fs::weakly_canonical(RSG_BASE_PATH)).string();
  // Each "../" takes three characters, so one folder per three characters is always deeper than
  // the name can climb. A 20-character name such as "../../tmp/x/base.rsg" gives 7 folders against
  // 2 steps up, so the rest of the name is looked for among the "w" folders and not found.
  fs::path work = m_Dir;
  for (std::size_t i = 0; i <= strShort.size(); i += 3)
    work /= "w";
  fs::create_directories(work);
  WorkingFolder folder(work);
  // Guards the setup: if the name resolved from the working folder, the base folder would not be
  // used and the checks below would prove nothing.
  ASSERT_FALSE(fs::exists(strShort)) << strShort;

  TemplateFactory* factory = TemplateFactory::getSingleton();
  SceneTemplate* first = factory->getTemplateInstance(strShort);
  ASSERT_NE(first, nullptr) << strShort;
  const std::string strLong = std::string(RSG_BASE_PATH) + "/" + strShort;
  EXPECT_EQ(first->getTemplateName(), strLong);
  SceneTemplate* second = factory->getTemplateInstance(strShort);
  // The two entries now share one opened name. Asking for that long name must return the earlier
  // one and add no third.
  EXPECT_NE(second, first);
  EXPECT_EQ(factory->getTemplates().size(), 2u);
  EXPECT_EQ(factory->getTemplateInstance(strLong), first);
  EXPECT_EQ(factory->getTemplates().size(), 2u);
}

// ---- importing

TEST_F(SceneTemplateTest, ParametersBindAtTheImportingNode) {
  // The first import binds $len to 3 from $w and $name to "ab" from the join. The second binds 6
  // from 2 * 3 and "second". $twice is computed in the body from the bound $len, so it ends as 6 *
  // 2 = 12.
  const std::string strPath =
      write("limb.rsg", "(RSG 0 1)\n((templ $len $name)\n (nd Transform (setName $name)"
                        " (setLocalPos $len 0 0))\n (def $twice (eval $len * 2)))\n");
  std::string strErr;
  bool bOk = false;
  std::unique_ptr<SceneNode> root =
      load("(def $w 3) (nd Transform (setName holder) (importScene " + strPath +
               " $w (join a b)) (importScene " + strPath +
               " (eval 2 * 3) second) (nd Transform (setName after)))",
           strErr, bOk);
  ASSERT_TRUE(bOk) << strErr;
  EXPECT_EQ(strErr, "");
  const SceneNode* holder = root->getChildByName("holder");
  ASSERT_NE(holder, nullptr);
  // The imported nodes become direct children of holder, with no node in between for the template,
  // and stand in the order of the expressions: "ab", "second", "after".
  ASSERT_EQ(holder->Children.size(), 3u);
  const auto* ab = dynamic_cast<const Vorn::SceneNode_Transform*>(holder->Children[0]);
  const auto* second = dynamic_cast<const Vorn::SceneNode_Transform*>(holder->Children[1]);
  ASSERT_NE(ab, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(ab->Name, "ab");
  EXPECT_EQ(ab->Translation.getX(), 3);
  EXPECT_EQ(second->Name, "second");
  EXPECT_EQ(second->Translation.getX(), 6);
  // The bindings stay at the importing node; the second import's values win.
  EXPECT_EQ(variable(*holder, "$len"), "6.000000");
  EXPECT_EQ(variable(*holder, "$name"), "second");
  EXPECT_EQ(variable(*holder, "$twice"), "12.000000");
  // The node "after" declares nothing itself, so the value comes from its parent holder. Lookup
  // goes upwards only, which is why the root does not see $len below.
  EXPECT_EQ(variable(*holder->Children[2], "$name"), "second");
  EXPECT_EQ(variable(*root, "$len"), "<none>");
}

// The template has three parameters, so both 2 and 4 values are refused: missing ones are not
// defaulted and extra ones are not ignored. The message ends with the name of the importing node,
// so setName has to come before the import.
TEST_F(SceneTemplateTest, ImportErrors) {
  const std::string strPath = write("three.rsg", "(RSG 0 1)((templ $a $b $c) (setName $a))");
  const std::string strMissing = (m_Dir / "missing.rsg").string();
  const struct {
    std::string items;
    std::string message;
  } cases[] = {
      {"(nd Transform (setName holder) (importScene " + strPath + " 1 2))",
       "(SceneTemplate::injectTemplate) Parameters and values size mismatch: holder\n"},
      {"(nd Transform (setName holder) (importScene " + strPath + " 1 2 3 4))",
       "(SceneTemplate::injectTemplate) Parameters and values size mismatch: holder\n"},
      {"(importScene " + strMissing + ")",
       // An absolute name that names no file is looked up below the base folder as well.
       "(SceneTemplate::SceneTemplate) Could not open file: '" RSG_BASE_PATH "/" + strMissing +
           "'\n(SceneNode::parseImportScene) Could not acquire template instance: '" + strMissing +
           "'\n"},
  };
  for (const auto& c : cases) {
    std::string strErr;
    bool bOk = true;
    load(c.items, strErr, bOk);
    EXPECT_FALSE(bOk) << c.items;
    EXPECT_EQ(strErr, c.message) << c.items;
  }
}

// The cached template is shared by the four imports, so choosing a branch must not alter its
// stored tokens. The order a, a, b, a covers a repeat, a change of branch and a return to the
// first one.
TEST_F(SceneTemplateTest, SwitchGivesTheSameResultOnEveryImport) {
  const std::string strPath =
      write("switch.rsg", "(RSG 0 1)((templ $k) (switch $k (a (nd Transform (setName fromA)))"
                          " (b (nd Transform (setName fromB)) (nd Transform (setName alsoB)))))");
  std::string strErr;
  bool bOk = false;
  std::unique_ptr<SceneNode> root =
      load("(nd Transform (setName n1) (importScene " + strPath + " a))" +
               "(nd Transform (setName n2) (importScene " + strPath + " a))" +
               "(nd Transform (setName n3) (importScene " + strPath + " b))" +
               "(nd Transform (setName n4) (importScene " + strPath + " a))",
           strErr, bOk);
  ASSERT_TRUE(bOk) << strErr;
  const struct {
    const char* node;
    Vorn::StringList children;
  } cases[] = {{"n1", {"fromA"}}, {"n2", {"fromA"}}, {"n3", {"fromB", "alsoB"}}, {"n4", {"fromA"}}};
  for (const auto& c : cases) {
    const SceneNode* node = root->getChildByName(c.node);
    ASSERT_NE(node, nullptr) << c.node;
    Vorn::StringList names;
    for (const SceneNode* child : node->Children)
      names.push_back(child->Name);
    EXPECT_EQ(names, c.children) << c.node;
  }
  // The switch is still the single body element after four expansions; the templ declaration was
  // already taken out at load.
  const SceneTemplate* templ = TemplateFactory::getSingleton()->getTemplateInstance(strPath);
  ASSERT_NE(templ, nullptr);
  EXPECT_EQ(templ->getTemplateTokens().size(), 1u);
}

TEST_F(SceneTemplateTest, RecursiveImportIsRefused) {
  // The paths are fixed before anything is written, because a.rsg and b.rsg each contain the
  // other's name.
  const std::string strSelf = (m_Dir / "self.rsg").string();
  const std::string strA = (m_Dir / "a.rsg").string();
  const std::string strB = (m_Dir / "b.rsg").string();
  const std::string strNested = (m_Dir / "nested.rsg").string();
  write("self.rsg", "(RSG 0 1)((importScene " + strSelf + "))");
  write("a.rsg", "(RSG 0 1)((nd Transform (setName inA) (importScene " + strB + ")))");
  write("b.rsg", "(RSG 0 1)((importScene " + strA + "))");
  write("nested.rsg", "(RSG 0 1)((nd Transform (nd Transform (importScene " + strNested + "))))");
  // The refused name is the one that comes round again: starting at a.rsg the chain is a, b, a,
  // and starting at b.rsg it is b, a, b. The nested case recurses through two levels of new nodes,
  // so the check has to look beyond the importing node itself.
  const struct {
    std::string start;
    std::string repeated;
  } cases[] = {{strSelf, strSelf}, {strA, strA}, {strB, strB}, {strNested, strNested}};
  for (const auto& c : cases) {
    std::string strErr;
    bool bOk = true;
    load("(importScene " + c.start + ")", strErr, bOk);
    EXPECT_FALSE(bOk) << c.start;
    // The message must appear exactly once, so the outer imports that fail as a result add no
    // lines of their own.
    EXPECT_EQ(strErr,
              "(SceneNode::parseImportScene) Recursive import of template: '" + c.repeated + "'\n")
        << c.start;
  }
}

// Only a template whose import is still in progress counts as recursive. Here leaf.rsg is imported
// twice in a row by pair.rsg, and pair.rsg itself is used at two places, which must stay allowed.
TEST_F(SceneTemplateTest, RepeatedButNotRecursiveImportsLoad) {
  const std::string strLeaf =
      write("leaf.rsg", "(RSG 0 1)((templ $n) (nd Transform (setName $n)))");
  const std::string strPair = write("pair.rsg", "(RSG 0 1)((importScene " + strLeaf +
                                                    " x) (importScene " + strLeaf + " y))");
  std::string strErr;
  bool bOk = false;
  std::unique_ptr<SceneNode> root =
      load("(importScene " + strPair + ") (nd Transform (setName t) (importScene " + strPair + "))",
           strErr, bOk);
  ASSERT_TRUE(bOk) << strErr;
  // The first import of the pair puts x and y directly under the root, and t is the third child.
  // The second import gives t its own two.
  EXPECT_EQ(root->Children.size(), 3u);
  EXPECT_EQ(root->getChildByName("t")->Children.size(), 2u);
}

} // namespace
