/*
 * Loads scenes from content files and from JSON written in the tests, then checks the objects that
 * come out or the error text that is thrown. The fixture opens the shared content folder before
 * each test, and its World receives the scenes loaded by name, while BuildScene hands its roots
 * back to the caller. Holder is the component the JSON fills in, with a field for each kind of
 * reference under test. The open content folder is state shared by the whole process, so a test
 * that opens its own folder puts the earlier one back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/core/Assets.h"
#include "platform/core/World.h"
#include "platform/data/Content.h"
#include "platform/data/Json.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/SceneManager.h"

namespace platform::test {

// Has one field of each kind the loader must fill: a reference to an object, one to a component,
// one to a template, and a plain number.
class Holder : public Component {
public:
    Ref<GameObject> target;
    Ref<Holder> door;
    TemplateRef self;
    int count = 0;
    // Stays -1 if Awake has not run, and then becomes 0 or 1 depending on whether target was set
    // by that time.
    int awakeSawTarget = -1;
    void Awake() override { awakeSawTarget = target.IsSet() ? 1 : 0; }
    // The quoted names are the keys used under "fields" in the JSON, and they come back in errors
    // such as "Holder.count: expected a number". The field awakeSawTarget is left out, so content
    // cannot set it.
    static void Reflect(Fields<Holder>& f) {
        f.field("target", &Holder::target)
            .field("door", &Holder::door)
            .field("self", &Holder::self)
            .field("count", &Holder::count);
    }
};
// Makes the class known under the name that "type" gives in the JSON. Without it a scene using
// Holder would fail just as the type 'Nope' does below.
CARCOMBAT_COMPONENT(Holder);

namespace {

class SceneLoaderTest : public ::testing::Test {
protected:
    // The path is built from the source directory, so the tests do not depend on the directory
    // they are started from.
    void SetUp() override {
        Content::Open(std::string(CARCOMBAT_SOURCE_DIR) + "/tests/platform/data/content");
    }
    World world;
};

TEST_F(SceneLoaderTest, BuildsObjectsResolvesReferencesAndAppliesTemplateOverrides) {
    // The scene is complete when this call returns; no Step is needed before looking things up.
    SceneManager::LoadSceneNow("Arena");
    EXPECT_EQ(world.sceneName(), "Arena");
    GameObject* manager = GameObject::FindWithTag("Racemanager");
    ASSERT_NE(manager, nullptr);
    Holder* h = manager->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->target.Get(), &GameObject::Find("Spawn")->transform().GetChild(0).gameObject());
    EXPECT_EQ(h->awakeSawTarget, 1) << "references are set before Awake";
    EXPECT_EQ(h->door.Get(), GameObject::Find("Spawn")->GetComponent<Holder>());
    // The referenced component is switched off, which does not keep the reference from being
    // resolved.
    EXPECT_FALSE(h->door->enabled());
    EXPECT_EQ(h->door->target.Get(), &GameObject::Find("Spawn")->transform().GetChild(0).gameObject());
    EXPECT_NEAR(GameObject::Find("Point")->transform().position().x, 2.0f, 1e-5f)
        << "yaw 90 moves local +Z to +X";

    GameObject* crate = GameObject::Find("Crate1");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->tag(), "Enemy");
    EXPECT_EQ(crate->layer(), 8);
    Holder* ch = crate->GetComponent<Holder>();
    EXPECT_EQ(ch->count, 7);
    EXPECT_EQ(ch->target.Get(), &crate->transform().GetChild(0).gameObject())
        << "template refs point into the copy";
    // This reference leads to the shared prototype, not to the copy in the scene. Naming a
    // template in a field like this is allowed, whereas nesting it in itself as a child is the
    // error checked in the cycle test.
    ASSERT_TRUE(ch->self);
    EXPECT_EQ(ch->self->prototype->name(), "Crate") << "a template may name itself";
    Holder* lid = crate->transform().GetChild(0).gameObject().GetComponent<Holder>();
    EXPECT_FALSE(lid->enabled());
    EXPECT_EQ(lid->target.Get(), crate);
    EXPECT_FALSE(lid->gameObject().activeSelf()) << "an override may hide a part of the template";
    EXPECT_NEAR(math::Distance(lid->transform().position(), Vector3(5.0f, 1.0f, 2.0f)), 0.0f, 1e-5f)
        << "and move it within the copy";
    EXPECT_TRUE(crate->activeSelf());
}

// Builds small faulty scenes and looks for the place and the reason in the error text. The path in
// the message uses names from the scene, so a fault in the Lid of a crate that the scene calls C
// is reported at /C/Lid.
TEST_F(SceneLoaderTest, LoadErrorsNameFileObjectAndKey) {
    struct Case {
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "t.json: /A: type: unknown component type 'Nope'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"bad": 1}}]}]})",
         "t.json: /A: Holder has no stored field 'bad'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"count": "x"}}]}]})",
         "t.json: /A: Holder.count: expected a number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"target": {"ref": "/Z"}}}]}]})",
         "t.json: /A: Holder.target: no object at path '/Z'"},
        {R"({"objects": [{"name": "A", "tag": "Nobody"}]})", "t.json: /A: tag: unknown tag 'Nobody'"},
        {R"({"objects": [{"name": "A", "layer": "Sky"}]})", "t.json: /A: layer: unknown layer 'Sky'"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "t.json: /A: unknown key 'colour'"},
        {R"({"objects": [{"template": "props/Missing"}]})", "cannot open file"},
        {R"({"objects": [{"template": "props/Crate", "name": "C", "overrides": {"Lid:GameObject": {"tag": "Enemy"}}}]})",
         "t.json: /C/Lid: overrides: GameObject: only 'active', 'position' and 'rotation' can be set, not "
         "'tag'"},
        {R"({"objects": [{"template": "props/Crate", "name": "C", "overrides": {"Lid:GameObject": {"active": 1}}}]})",
         "t.json: /C/Lid: overrides: active must be true or false"},
        {R"({"objects": [{"template": "props/Crate", "name": "C", "overrides": {"Lid:GameObject": {"position": [1, 2]}}}]})",
         "t.json: /C/Lid: position"},
    };
    for (const Case& c : cases) {
        try {
            BuildScene(ParseJson(c.json, "t.json"), "t.json");
            // Reached only if nothing was thrown. An exception of another type passes the catch
            // below and fails the test through the framework.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const LoadError& e) {
            // Compared as a part of the message, because what() may hold more text around it.
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST_F(SceneLoaderTest, AsyncLoadReportsProgressAndKeepsSurvivors) {
    SceneManager::LoadSceneNow("Arena");
    GameObject& car = GameObject::Create("CarriedCar");
    car.DontDestroyOnLoad();
    auto op = SceneManager::LoadSceneAsync("Main Menù_NEW");
    // Below any real progress, so the first reading passes the check that progress does not go
    // back.
    float last = -1.0f;
    int frames = 0;
    // The frame limit turns a load that never finishes into a failed assertion instead of an
    // endless loop.
    while (!op->isDone() && frames < 20) {
        // Read before the Step, while the load is still open, so 0.9 is the ceiling here. The
        // value 1 belongs to a finished load and is checked after the loop.
        EXPECT_LE(op->progress(), 0.9f);
        EXPECT_GE(op->progress(), last);
        last = op->progress();
        world.Step(0.02f);
        ++frames;
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Main Menù_NEW");
    EXPECT_EQ(GameObject::Find("RaceManager"), nullptr);
    EXPECT_NE(GameObject::Find("Splash"), nullptr);
    EXPECT_EQ(GameObject::Find("CarriedCar"), &car);
}

TEST_F(SceneLoaderTest, FailedLoadKeepsTheSceneAndSaysSo) {
    SceneManager::LoadSceneNow("Arena");
    // A load in the background reports its failure through the operation: Step does not throw, and
    // the old scene stays in place. LoadScene with an unknown name, at the end of this test,
    // throws from the call itself.
    auto op = SceneManager::LoadSceneAsync("Broken");
    for (int i = 0; i < 5 && !op->isDone(); ++i) world.Step(0.02f);
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(world.sceneName(), "Arena");
    EXPECT_THROW(SceneManager::LoadScene("Nowhere"), LoadError);
}

// A content folder made for one case: its files by relative path.
class ScratchContent {
public:
    explicit ScratchContent(const std::string& name,
                            const std::vector<std::pair<std::string, std::string>>& files)
        : dir_(std::filesystem::path(::testing::TempDir()) / ("content_" + name)) {
        // Clears what an interrupted earlier run may have left, since the folder name is the same
        // each time and an old file would otherwise be read as part of this case.
        std::filesystem::remove_all(dir_);
        for (const auto& [relative, text] : files) {
            const std::filesystem::path path = dir_ / relative;
            // A relative path may contain folders, such as templates/props/Loop.json, and opening
            // a file for writing does not create them.
            std::filesystem::create_directories(path.parent_path());
            std::FILE* f = std::fopen(path.c_str(), "wb");
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
        }
    }
    // The files last only as long as this object, so it has to outlive whatever still reads from
    // the folder.
    ~ScratchContent() { std::filesystem::remove_all(dir_); }
    std::string Path() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
};

TEST_F(SceneLoaderTest, ContentTableErrorsNameTheFileAndTheKey) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        const char* expected;
    };
    // Positions in the messages count from 0. In ignore_pair the first entry is a valid pair, so
    // the error names ignoreCollisions[1]. The key "8x" shows that a layer number must be a number
    // to its end, and the last two cases that a pair may hold names or numbers.
    const Case cases[] = {
        {"tags_object", {{"tags.json", R"({"Player": 1})"}}, "tags.json: expected a list of tag names"},
        {"tags_number", {{"tags.json", R"(["Player", 7])"}}, "tags.json: [1]: expected a tag name"},
        {"layers_list", {{"layers.json", R"([1, 2])"}}, "layers.json: expected an object of layers"},
        {"layer_name",
         {{"layers.json", R"({"layers": {"8": 8}})"}},
         "layers.json: layers.8: expected a layer name"},
        {"layer_key", {{"layers.json", R"({"layers": {"8x": "Car"}})"}}, "layers.json: layer number '8x'"},
        {"ignore_shape",
         {{"layers.json", R"({"layers": {"8": "Car"}, "ignoreCollisions": {"a": 1}})"}},
         "layers.json: ignoreCollisions: expected a list"},
        {"ignore_pair",
         {{"layers.json", R"({"layers": {"8": "Car"}, "ignoreCollisions": [["Car", "Car"], ["Car"]]})"}},
         "layers.json: ignoreCollisions[1]: expected [layer, layer]"},
        {"ignore_unknown",
         {{"layers.json", R"({"layers": {"8": "Car"}, "ignoreCollisions": [["Car", "Boat"]]})"}},
         "layers.json: ignoreCollisions[0]: unknown layer 'Boat'"},
        {"ignore_number",
         {{"layers.json", R"({"layers": {"8": "Car"}, "ignoreCollisions": [[8, 40]]})"}},
         "layers.json: ignoreCollisions[0]: layer 40 is not a layer number"},
    };
    const std::string previous = Content::root();
    for (const Case& c : cases) {
        // Made anew in each round and removed at its end, so no case sees the files of another.
        const ScratchContent content(c.name, c.files);
        try {
            Content::Open(content.Path());
            ADD_FAILURE() << c.name << " was taken";
        } catch (const LoadError& e) {
            // The message must also contain the full folder, so that a reader can tell which
            // content was being opened.
            EXPECT_NE(std::string(e.what()).find(content.Path()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    // By now the last scratch folder is deleted, so the process must not be left pointing at it.
    Content::Open(previous);
}

TEST_F(SceneLoaderTest, AReferenceMayNameATemplateItselfAndCopiesShareIt) {
    BuiltScene built =
        BuildScene(ParseJson(R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {
                       "target": {"template": "props/Crate"},
                       "door": {"template": "props/Crate", "component": "Holder"}}}]}]})",
                             "t.json"),
                   "t.json");
    // Stops the test here if the count is wrong, because the next line reads the first root.
    ASSERT_EQ(built.roots.size(), 1u);
    const Holder* h = built.roots[0]->GetComponent<Holder>();
    // The cast gives null if the asset is of another kind, which the assertion below catches. The
    // comparisons after it rely on Load returning the very template that the scene was built with,
    // not a second one read from the file.
    auto crate = std::dynamic_pointer_cast<Template>(
        AssetLibrary::Instance().Load(Template::kKind, Value("props/Crate")));
    ASSERT_TRUE(crate && crate->prototype);
    EXPECT_EQ(h->target.Get(), crate->prototype.get()) << "the template's root, not a copy";
    EXPECT_EQ(h->door.Get(), crate->prototype->GetComponent<Holder>());
    // The template lies outside the tree being copied, so the reference is kept as it is. A
    // reference to a part of the copied tree would point to the matching part of the copy.
    const std::unique_ptr<GameObject> copy = CloneDetached(*built.roots[0]);
    EXPECT_EQ(copy->GetComponent<Holder>()->door.Get(), crate->prototype->GetComponent<Holder>())
        << "a copy of the holder points at the same template";
    try {
        BuildScene(ParseJson(R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {
                               "door": {"template": "props/Nowhere", "component": "Holder"}}}]}]})",
                             "t.json"),
                   "t.json");
        ADD_FAILURE() << "a missing template was taken";
    } catch (const LoadError& e) {
        // The error has to name the object that holds the reference, not just the template that
        // could not be found.
        EXPECT_NE(std::string(e.what()).find("t.json: /A"), std::string::npos) << e.what();
    }
}

TEST_F(SceneLoaderTest, ATemplateCycleNamesItsMembers) {
    const std::string previous = Content::root();
    {
        // The two templates nest each other: Loop asks for Knot, and Knot asks for Loop while Loop
        // is still being loaded. The message lists that chain in order and ends with the name that
        // closes it.
        const ScratchContent content(
            "cycle",
            {{"templates/props/Loop.json", R"({"name": "Loop", "children": [{"template": "props/Knot"}]})"},
             {"templates/props/Knot.json", R"({"name": "Knot", "children": [{"template": "props/Loop"}]})"}});
        Content::Open(content.Path());
        try {
            BuildScene(ParseJson(R"({"objects": [{"template": "props/Loop"}]})", "s.json"), "s.json");
            ADD_FAILURE() << "a cycle of templates was built";
        } catch (const LoadError& e) {
            EXPECT_NE(
                std::string(e.what()).find("template cycle 'props/Loop' -> 'props/Knot' -> 'props/Loop'"),
                std::string::npos)
                << e.what();
        }
    }
    // Outside the block, so the scratch folder is already gone when the earlier content is opened
    // again.
    Content::Open(previous);
}

}  // namespace
}  // namespace platform::test
