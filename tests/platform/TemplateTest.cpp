/*
 * Exercises templates from JSON text to live objects, and the copying of live objects, with Probe
 * as the measuring component. A document becomes a Template, either through TemplateOf or through
 * a file under a temporary resource root, and Instantiate turns it into objects whose Probe fields
 * show what was read and what its refs held during Awake. Errors are observed through LogCapture
 * and ValidateTemplate: a malformed document builds nothing, while a bad value or ref is logged
 * and the copy is still made. Later parts cover the component registry, sprite refs, scene files
 * and the prefabs in the game's resource folder.
 */
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/SpriteAtlas.h"
#include "platform/Template.h"
#include "support/EngineFixture.h"

#include "TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

using namespace velmora::platform;
using velmora::tests::TempFolder;

namespace {

// The values number 0, 1 and 2. Tests rely on this: "mood":1 must read as Angry, and 9 must be
// refused because it matches no listed value.
enum class Mood { Calm, Angry, Sleepy };

// No fields: a target type for typed refs.
class Marker : public Component { };

// A component with a field of every kind; Awake notes what its refs read at that moment.
class Probe : public Component {
public:
    bool flag = false;
    // The defaults of count, ratio and label differ from zero and empty, so a test can tell a
    // field that kept its default from one that was overwritten with a blank value.
    int count = 7;
    int64_t big = 0;
    float ratio = 0.5f;
    double precise = 0;
    std::string label = "default";
    Vec2 offset;
    Vec3 spot;
    Color tint;
    Json extra;
    SpriteRef sprite;
    Mood mood = Mood::Calm;
    Ref<GameObject> target;
    Ref<Marker> marker;
    Ref<Probe> peer;
    std::vector<Ref<Probe>> peers;

    // Filled in by Awake and left out of Bind, so these four are records of the run and not
    // template fields. They stay at their initial values as long as the object has not woken.
    bool awoken = false;
    std::string targetAtAwake;
    bool markerAtAwake = false;
    size_t livePeersAtAwake = 0;

    // The names given here are the member names that the JSON in this file uses. Plain values and
    // the enum stand directly in the component entry, while the last four names are looked up in
    // its "refs" object. A field added to Probe needs a line here before a template can set it.
    void Bind(Binder& b) override
    {
        b.Value("flag", flag);
        b.Value("count", count);
        b.Value("big", big);
        b.Value("ratio", ratio);
        b.Value("precise", precise);
        b.Value("label", label);
        b.Value("offset", offset);
        b.Value("spot", spot);
        b.Value("tint", tint);
        b.Value("extra", extra);
        b.Value("sprite", sprite);
        b.Enum("mood", mood, { { "Calm", Mood::Calm }, { "Angry", Mood::Angry }, { "Sleepy", Mood::Sleepy } });
        b.Ref("target", target);
        b.Ref("marker", marker);
        b.Ref("peer", peer);
        b.RefList("peers", peers);
    }

protected:
    // Copies out what the refs give at this moment, because reading them after Instantiate returns
    // could not show whether they were bound before or after Awake. A null target is recorded as
    // an empty name, and null entries in peers are not counted.
    void Awake() override
    {
        awoken = true;
        targetAtAwake = target ? target->name() : "";
        markerAtAwake = static_cast<bool>(marker);
        for (const auto& p : peers)
            livePeersAtAwake += p ? 1 : 0;
    }
};

// Never registered: it can be neither built from a template nor copied.
class Unlisted : public Component { };

} // namespace

// Templates must use these registered names in "type", not the class names. The error tests also
// search the log for them.
VELMORA_REGISTER_COMPONENT_AS(Probe, "TemplateTestProbe")
VELMORA_REGISTER_COMPONENT_AS(Marker, "TemplateTestMarker")

namespace {

// Uses EXPECT because a fatal assertion cannot be used in a function that returns a value. After a
// parse error the test is marked as failed but goes on with whatever value the parser gave.
Json ParseOrFail(std::string_view text)
{
    auto parsed = Json::Parse(text);
    EXPECT_TRUE(parsed.Ok()) << parsed.error << " in " << text;
    return parsed.value;
}

// Wraps the text of a root object in the document envelope, so {"name":"P"} becomes
// {"kind":"template","root":{"name":"P"}}. The name is what the error messages are expected to
// carry; no file is read.
Template TemplateOf(std::string_view rootObject, std::string name = "Prefabs/Test")
{
    return Template(std::move(name), ParseOrFail(R"({"kind":"template","root":)" + std::string(rootObject) + "}"));
}

// A scene test with a resource root of its own; the previous root comes back afterwards.
class TemplateTest : public velmora::testing::EngineFixture {
protected:
    // The old root has to be saved before SetRoot replaces it. The temporary folder already exists
    // here, since it is a member and is created with the fixture.
    void SetUp() override
    {
        EngineFixture::SetUp();
        mPrevious = Resources::Root();
        ASSERT_TRUE(Resources::SetRoot(mFolder.Path()));
    }
    // The scene goes first, then the loader and the cached resources. Tests reuse file names such
    // as Atlas/ui.json with a new folder each time, so cached content must not carry over to the
    // next one.
    void TearDown() override
    {
        EngineFixture::TearDown();
        SceneManager::SetContentLoader(nullptr);
        Resources::ClearCache();
        // An earlier test's temporary root may be gone already; only a real folder is restored.
        std::error_code ec;
        if (!mPrevious.empty() && std::filesystem::is_directory(mPrevious, ec))
            Resources::SetRoot(mPrevious);
    }
    void Write(std::string_view relative, std::string_view content) { mFolder.Write(relative, content); }
    static size_t RootCount() { return SceneManager::GetActiveScene()->rootObjects().size(); }

    // Being a member, the folder outlives TearDown and is deleted only when the fixture object is
    // destroyed, after the resource root has been put back.
    TempFolder mFolder;
    std::filesystem::path mPrevious;
};

// Root "Panel" with a Probe whose refs reach into a small tree:
//   Panel [Probe]
//     Body [Marker]
//       Text [Probe]
//     Buttons
//       Ok [Probe]
constexpr std::string_view kPanel = R"({"name":"Panel",
  "components":[{"type":"TemplateTestProbe","label":"panel",
                 "refs":{"target":"Body/Text","marker":"Body","peer":"Buttons/Ok","peers":["Body/Text","/Buttons/Ok","."]}}],
  "children":[
    {"name":"Body","components":[{"type":"TemplateTestMarker"}],
     "children":[{"name":"Text","components":[{"type":"TemplateTestProbe","refs":{"peer":"/"}}]}]},
    {"name":"Buttons","children":[{"name":"Ok","components":[{"type":"TemplateTestProbe","label":"ok"}]}]}]})";

// Covers the ways to write a path: "Body/Text" starts at the component's own object, "/Buttons/Ok"
// at the template root, "." is the own object and "/" the root. The probe sits on the root, whose
// children come later in the document, so three live peers in Awake prove that the whole tree
// existed and was bound first.
TEST_F(TemplateTest, RefsAreBoundBeforeAwakeOfAnyComponent)
{
    const Template panel = TemplateOf(kPanel);
    ASSERT_TRUE(panel.ok()) << panel.error();
    LogCapture log;
    GameObject* root = Instantiate(panel);
    ASSERT_NE(root, nullptr);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;

    auto* probe = root->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->awoken);
    EXPECT_EQ(probe->targetAtAwake, "Text");
    EXPECT_TRUE(probe->markerAtAwake);
    EXPECT_EQ(probe->livePeersAtAwake, 3u);

    Transform* text = root->transform().Find("Body/Text");
    Transform* ok = root->transform().Find("Buttons/Ok");
    ASSERT_TRUE(text && ok);
    EXPECT_EQ(probe->target.Get(), &text->gameObject());
    // The ref text names the object Body, and the type of the field selects the component on it.
    EXPECT_EQ(probe->marker.Get(), root->transform().Find("Body")->gameObject().GetComponent<Marker>());
    EXPECT_EQ(probe->peer.Get(), ok->gameObject().GetComponent<Probe>());
    ASSERT_EQ(probe->peers.size(), 3u);
    EXPECT_EQ(probe->peers[0].Get(), text->gameObject().GetComponent<Probe>());
    EXPECT_EQ(probe->peers[1].Get(), ok->gameObject().GetComponent<Probe>());
    EXPECT_EQ(probe->peers[2].Get(), probe) << "\".\" is the component's own object";
    EXPECT_EQ(text->gameObject().GetComponent<Probe>()->peer.Get(), probe) << "\"/\" is the template root";
}

// Paths have to be resolved anew for each copy. If the resolved objects were kept in the template,
// the second copy would point into the first one's tree.
TEST_F(TemplateTest, TwoCopiesOfATemplateReferToThemselvesOnly)
{
    const Template panel = TemplateOf(kPanel);
    GameObject* first = Instantiate(panel);
    GameObject* second = Instantiate(panel);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetComponent<Probe>()->target.Get(), &first->transform().Find("Body/Text")->gameObject());
    EXPECT_EQ(second->GetComponent<Probe>()->target.Get(), &second->transform().Find("Body/Text")->gameObject());
    EXPECT_EQ(RootCount(), 2u);
}

// One way for a ref to go wrong. The refs text is pasted into the document as it stands, so it
// must be valid JSON even where the ref itself is wrong.
struct BadRefCase {
    const char* label;
    const char* refs;        // the "refs" member of the root's probe
    const char* field;       // the field the error must name
    const char* fragment;    // what else the error must say
};

void PrintTo(const BadRefCase& c, std::ostream* out) { *out << c.label; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from TemplateTest.
class TemplateBadRef : public TemplateTest, public ::testing::WithParamInterface<BadRefCase> { };

TEST_P(TemplateBadRef, IsLoggedWithTemplateObjectComponentAndFieldAndTheCopyIsStillMade)
{
    const BadRefCase& c = GetParam();
    const Template bad = TemplateOf(std::string(R"({"name":"Panel","children":[{"name":"Body","children":[{"name":"Text"}]}],)")
            + R"("components":[{"type":"TemplateTestProbe","refs":)" + c.refs + "}]}",
        "Prefabs/Broken");
    // A ref that cannot be resolved does not make the document malformed. The template is ok, and
    // the error appears when it is instantiated or validated.
    ASSERT_TRUE(bad.ok()) << bad.error();
    LogCapture log;
    GameObject* root = Instantiate(bad);
    ASSERT_NE(root, nullptr) << "a bad ref still gives a copy";
    // Each case holds one mistake and must give one line. In ListEntryMissing the valid "." beside
    // "Nope" therefore adds nothing to the log.
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines().front().text;
    EXPECT_EQ(log.Lines().front().level, LogLevel::Error);
    for (const char* expected : { "Prefabs/Broken", "\"Panel\"", "TemplateTestProbe", c.field, c.fragment })
        EXPECT_NE(line.find(expected), std::string::npos) << "missing " << expected << " in: " << line;

    auto* probe = root->GetComponent<Probe>();
    EXPECT_FALSE(probe->target);
    EXPECT_FALSE(probe->marker);
    EXPECT_TRUE(probe->awoken);
    // Validation must find the same single problem without the help of a live copy.
    EXPECT_EQ(ValidateTemplate(bad).size(), 1u);
}

// In ObjectWithoutTheComponent the path Body/Text does lead to an object, but that object has no
// Marker, so the message has to name the component type that was looked for. In the last case the
// misspelt field name is itself the error.
INSTANTIATE_TEST_SUITE_P(Cases, TemplateBadRef,
    ::testing::Values(BadRefCase { "MissingObject", R"({"target":"Body/Txt"})", "\"target\"", "Body/Txt" },
        BadRefCase { "MissingStep", R"({"target":"/Nothing/Text"})", "\"target\"", "/Nothing/Text" },
        BadRefCase { "ObjectWithoutTheComponent", R"({"marker":"Body/Text"})", "\"marker\"", "TemplateTestMarker" },
        BadRefCase { "NotAText", R"({"target":12})", "\"target\"", "12" },
        BadRefCase { "ListEntryMissing", R"({"peers":[".","Nope"]})", "\"peers\"", "Nope" },
        BadRefCase { "ListNotAnArray", R"({"peers":"."})", "\"peers\"", "array" },
        BadRefCase { "NoSuchRefField", R"({"targte":"Body"})", "\"targte\"", "not a ref field" }),
    [](const auto& info) { return std::string(info.param.label); });

// An unknown type costs only its own entry: the object and its other components are still built.
// The same problem is checked twice, first through validation and then through a real copy.
TEST_F(TemplateTest, UnknownComponentTypeIsReportedAndLeftOut)
{
    const Template odd = TemplateOf(R"({"name":"Odd","components":[{"type":"NoSuchWidget"},{"type":"TemplateTestProbe"}]})");
    LogCapture log;
    const auto errors = ValidateTemplate(odd);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("NoSuchWidget"), std::string::npos) << errors[0];
    EXPECT_EQ(RootCount(), 0u) << "validation builds nothing in the scene";

    // Emptied so that a line found below must come from Instantiate and not from the validation
    // before it.
    log.Clear();
    GameObject* root = Instantiate(odd);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.Contains("NoSuchWidget"));
    EXPECT_EQ(root->components().size(), 1u);
    EXPECT_NE(root->GetComponent<Probe>(), nullptr);
}

struct MalformedCase {
    const char* label;
    const char* text;     // the whole file
    const char* fragment; // what the log line must say
};

void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.label; }

class TemplateMalformed : public TemplateTest, public ::testing::WithParamInterface<MalformedCase> { };

// A wrong document shape, unlike a bad ref or value, stops everything. Both ways in are tried with
// the same text: as a file through Template::Load, which must give null, and as a parsed document,
// which gives a Template that is not ok and that Instantiate refuses.
TEST_P(TemplateMalformed, GivesNullAndALogLineAndBuildsNothing)
{
    const MalformedCase& c = GetParam();
    Write("Prefabs/Bad.json", c.text);
    LogCapture log;
    EXPECT_EQ(Template::Load("Bad"), nullptr);
    EXPECT_TRUE(log.Contains("Prefabs/Bad")) << (log.Lines().empty() ? "" : log.Lines().front().text);
    EXPECT_TRUE(log.Contains(c.fragment)) << (log.Lines().empty() ? "" : log.Lines().front().text);

    // The same document handed over directly: not ok, and Instantiate refuses it.
    auto parsed = Json::Parse(c.text);
    // In the NotJson case parsing has failed, and the value that comes back with the failure must
    // still lead to a template that is not ok.
    const Template direct("Prefabs/Bad", parsed.value);
    EXPECT_FALSE(direct.ok());
    log.Clear();
    EXPECT_EQ(Instantiate(direct), nullptr);
    EXPECT_TRUE(log.Contains("malformed"));
    EXPECT_FALSE(ValidateTemplate(direct).empty());
    EXPECT_EQ(RootCount(), 0u);
}

// The fragments show how precise the message must be: usually the offending member, and for a
// fault deep in the tree the path of names, A/B/C. An unknown member of an object or its rect
// makes the document malformed, whereas an unknown member of a component is only a field error, as
// the "lable" case further down shows.
INSTANTIATE_TEST_SUITE_P(Cases, TemplateMalformed,
    ::testing::Values(MalformedCase { "NotJson", R"({"kind":"template","root":{)", "Prefabs/Bad" },
        MalformedCase { "NoRoot", R"({"kind":"template"})", "root" },
        MalformedCase { "RootNotObject", R"({"kind":"template","root":[1]})", "root" },
        MalformedCase { "NameNotText", R"({"kind":"template","root":{"name":3}})", "name" },
        MalformedCase { "ComponentsNotArray", R"({"kind":"template","root":{"name":"A","components":{}}})", "components" },
        MalformedCase { "ComponentWithoutType", R"({"kind":"template","root":{"name":"A","components":[{"x":1}]}})", "type" },
        MalformedCase { "RefsNotObject", R"({"kind":"template","root":{"name":"A","components":[{"type":"TemplateTestProbe","refs":[]}]}})", "refs" },
        MalformedCase { "ChildrenNotArray", R"({"kind":"template","root":{"name":"A","children":3}})", "children" },
        MalformedCase { "BadChildDeepDown", R"({"kind":"template","root":{"name":"A","children":[{"name":"B","children":[{"name":"C","active":"yes"}]}]}})", "A/B/C" },
        MalformedCase { "RectSizeWrongShape", R"({"kind":"template","root":{"name":"A","rect":{"size":[1]}}})", "size" },
        MalformedCase { "RectUnknownMember", R"({"kind":"template","root":{"name":"A","rect":{"width":3}}})", "width" },
        MalformedCase { "UnknownObjectMember", R"({"kind":"template","root":{"name":"A","colour":3}})", "colour" }),
    [](const auto& info) { return std::string(info.param.label); });

// The number 9007199254740993 is 2^53 + 1, which a double cannot hold. Reading big by way of a
// double would give a value ending in 992, so the test fails unless the integer is kept exact.
TEST_F(TemplateTest, ValuesOfEveryKindAreReadAndMissingOnesKeepTheirDefaults)
{
    Write("Atlas/ui.json", R"({"kind":"atlas","sprites":[{"name":"black bar","x":0,"y":0,"w":4,"h":4}]})");
    const Template full = TemplateOf(R"({"name":"P","components":[{"type":"TemplateTestProbe",
        "flag":true,"count":-3,"big":9007199254740993,"ratio":0.25,"precise":1.0e-9,"label":"hello",
        "offset":[1,2],"spot":[3,4,5],"tint":[255,0,51,102],"extra":{"a":[1,2]},
        "sprite":"Atlas/ui:black bar","mood":"Sleepy"}]})");
    LogCapture log;
    GameObject* root = Instantiate(full);
    ASSERT_NE(root, nullptr);
    // Only lines of level Error count against the template here; other levels are let through.
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    const Probe& p = *root->GetComponent<Probe>();
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.count, -3);
    EXPECT_EQ(p.big, 9007199254740993LL);
    EXPECT_FLOAT_EQ(p.ratio, 0.25f);
    EXPECT_DOUBLE_EQ(p.precise, 1.0e-9);
    EXPECT_EQ(p.label, "hello");
    EXPECT_EQ(p.offset, Vec2(1, 2));
    EXPECT_EQ(p.spot, Vec3(3, 4, 5));
    EXPECT_EQ(p.tint, Color::FromBytes(255, 0, 51, 102));
    EXPECT_EQ(p.extra["a"][1].AsInt(), 2);
    EXPECT_EQ(p.sprite, (SpriteRef { "Atlas/ui", "black bar" }));
    EXPECT_EQ(p.mood, Mood::Sleepy);

    // The template is a temporary and is gone at the end of this statement, so the copy read below
    // must not depend on it.
    GameObject* bare = Instantiate(TemplateOf(R"({"name":"Q","components":[{"type":"TemplateTestProbe","label":null}]})"));
    const Probe& q = *bare->GetComponent<Probe>();
    EXPECT_EQ(q.count, 7);
    EXPECT_FLOAT_EQ(q.ratio, 0.5f);
    EXPECT_EQ(q.label, "default") << "null reads as missing";
    EXPECT_EQ(q.mood, Mood::Calm);
    EXPECT_EQ(q.tint, Color::White());
}

struct ColorCase {
    const char* json;
    Color expected;
};

// Three parts mean red, green and blue with full alpha; a fourth part is the alpha. In hex, 80 is
// 128, so "#ff800080" gives 255, 128, 0 and alpha 128, and the case of the letters does not
// matter.
TEST_F(TemplateTest, ColoursAreReadAsBytesOrHexText)
{
    const ColorCase cases[] = {
        { R"([255,128,0])", Color::FromBytes(255, 128, 0, 255) },
        { R"([0,0,0,178])", Color::FromBytes(0, 0, 0, 178) },
        { R"("#FF8000")", Color::FromBytes(255, 128, 0, 255) },
        { R"("#ff800080")", Color::FromBytes(255, 128, 0, 128) },
    };
    for (const auto& c : cases) {
        GameObject* root = Instantiate(TemplateOf(std::string(R"({"components":[{"type":"TemplateTestProbe","tint":)") + c.json + "}]}"));
        ASSERT_NE(root, nullptr) << c.json;
        EXPECT_EQ(root->GetComponent<Probe>()->tint, c.expected) << c.json;
    }
}

struct WrongValueCase {
    const char* member; // "field":value as written in the template
    const char* field;
};

// Values are not converted to fit: 1.5 is not rounded and "3" is not parsed as a number for count.
// Limits are enforced too, as 4294967296 is 2^32 and too large for a 32-bit int, and 256 is too
// large for a colour byte. A misspelt field such as "lable" is reported under the name that was
// written.
TEST_F(TemplateTest, ValueOfTheWrongKindIsAnErrorNamingTheFieldAndKeepsTheDefault)
{
    const WrongValueCase cases[] = {
        { R"("flag":1)", "flag" },
        { R"("count":1.5)", "count" },
        { R"("count":"3")", "count" },
        { R"("count":4294967296)", "count" },
        { R"("ratio":"half")", "ratio" },
        { R"("label":5)", "label" },
        { R"("offset":[1])", "offset" },
        { R"("offset":[1,"2"])", "offset" },
        { R"("spot":{"x":1})", "spot" },
        { R"("tint":[256,0,0])", "tint" },
        { R"("tint":"#12345")", "tint" },
        { R"("tint":"#GG0000")", "tint" },
        { R"("sprite":"no colon")", "sprite" },
        { R"("mood":"Furious")", "mood" },
        { R"("mood":9)", "mood" },
        { R"("lable":"typo")", "lable" },
    };
    for (const auto& c : cases) {
        const Template bad = TemplateOf(std::string(R"({"name":"W","components":[{"type":"TemplateTestProbe",)") + c.member + "}]}");
        ASSERT_TRUE(bad.ok()) << c.member;
        // A new capture for each case, so the count below starts at zero and does not include
        // lines of earlier cases.
        LogCapture log;
        GameObject* root = Instantiate(bad);
        ASSERT_NE(root, nullptr) << c.member;
        ASSERT_EQ(log.Count(std::string("\"") + c.field + "\""), 1) << c.member;
        EXPECT_TRUE(log.Contains("\"W\"")) << c.member;
        const Probe& p = *root->GetComponent<Probe>();
        // The same defaults are checked for each case, so an error in one field may not disturb
        // another. It also rules out half-read values: "offset":[1,"2"] must leave (0, 0), not (1,
        // 0).
        EXPECT_FALSE(p.flag);
        EXPECT_EQ(p.count, 7) << c.member;
        EXPECT_FLOAT_EQ(p.ratio, 0.5f);
        EXPECT_EQ(p.label, "default");
        EXPECT_EQ(p.offset, Vec2());
        EXPECT_EQ(p.tint, Color::White());
        EXPECT_TRUE(p.sprite.empty());
        EXPECT_EQ(p.mood, Mood::Calm);
        EXPECT_EQ(ValidateTemplate(bad).size(), 1u) << c.member;
    }
}

// The number is the enumerator's value, not a position in the list given to Bind. Both happen to
// be 1 for Angry.
TEST_F(TemplateTest, EnumReadsItsNameOrTheNumberOfAListedValue)
{
    GameObject* byNumber = Instantiate(TemplateOf(R"({"components":[{"type":"TemplateTestProbe","mood":1}]})"));
    EXPECT_EQ(byNumber->GetComponent<Probe>()->mood, Mood::Angry);
    GameObject* byName = Instantiate(TemplateOf(R"({"components":[{"type":"TemplateTestProbe","mood":"Angry"}]})"));
    EXPECT_EQ(byName->GetComponent<Probe>()->mood, Mood::Angry);
}

// With "stretch" the anchors go to the parent's corners, and "size" then means the difference from
// the parent's size instead of a size of its own.
TEST_F(TemplateTest, RectMembersAreOptionalAndStretchIsAShorthand)
{
    GameObject* root = Instantiate(TemplateOf(R"({"name":"R",
        "rect":{"anchorMin":[0.5,0.5],"anchorMax":[0.5,0.5],"pivot":[0,1],"size":[800,500],"pos":[10,-20],"z":3,"scale":[2,2,1],"rotation":90},
        "children":[{"name":"Fill","rect":{"stretch":true}},
                    {"name":"Inset","rect":{"stretch":true,"size":[-20,-40]}},
                    {"name":"Plain","active":false}]})"));
    ASSERT_NE(root, nullptr);
    const Transform& t = root->transform();
    EXPECT_EQ(t.pivot(), Vec2(0, 1));
    EXPECT_EQ(t.sizeDelta(), Vec2(800, 500));
    EXPECT_EQ(t.anchoredPosition(), Vec2(10, -20));
    EXPECT_FLOAT_EQ(t.localPosition().z, 3);
    EXPECT_EQ(t.localScale(), Vec3(2, 2, 1));
    EXPECT_FLOAT_EQ(t.localRotationZ(), 90);

    const Transform& fill = *t.Find("Fill");
    EXPECT_EQ(fill.anchorMin(), Vec2(0, 0));
    EXPECT_EQ(fill.anchorMax(), Vec2(1, 1));
    EXPECT_EQ(fill.size(), Vec2(800, 500));
    // The parent is 800 by 500, so a size of -20 and -40 leaves 780 by 460.
    EXPECT_EQ(t.Find("Inset")->size(), Vec2(780, 460));

    const Transform& plain = *t.Find("Plain");
    // An untouched object supplies the expected values, so the check still holds if the engine's
    // default rect changes.
    GameObject defaults;
    EXPECT_EQ(plain.sizeDelta(), defaults.transform().sizeDelta());
    EXPECT_EQ(plain.anchorMin(), defaults.transform().anchorMin());
    EXPECT_FALSE(plain.gameObject().activeSelf());
    EXPECT_EQ(plain.GetSiblingIndex(), 2);
}

// The copy is active itself, but its parent is not, so Awake has to wait. The refs are bound at
// once all the same, which is why the target's name is there when the parent is switched on.
TEST_F(TemplateTest, CopyUnderAnInactiveParentWakesWhenTheParentDoes)
{
    GameObject* holder = GameObject::Create("Holder");
    holder->SetActive(false);
    GameObject* copy = Instantiate(TemplateOf(kPanel), &holder->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), &holder->transform());
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_FALSE(copy->GetComponent<Probe>()->awoken);
    EXPECT_EQ(RootCount(), 1u) << "the copy is not left at the top level";
    holder->SetActive(true);
    EXPECT_TRUE(copy->GetComponent<Probe>()->awoken);
    EXPECT_EQ(copy->GetComponent<Probe>()->targetAtAwake, "Text");
}

// With false, the placement (10, 20) is relative to the holder at (100, 50) and ends up at (110,
// 70). With true, the same numbers are taken as the world position and the holder's offset is
// compensated.
TEST_F(TemplateTest, WorldPositionStaysTakesTheTemplatePlacementAsAWorldOne)
{
    GameObject* holder = GameObject::Create("Holder");
    holder->transform().SetAnchoredPosition({ 100, 50 });
    const Template placed = TemplateOf(R"({"name":"P","rect":{"pos":[10,20]}})");
    GameObject* local = Instantiate(placed, &holder->transform(), false);
    GameObject* world = Instantiate(placed, &holder->transform(), true);
    EXPECT_EQ(local->transform().position().xy(), Vec2(110, 70));
    EXPECT_EQ(world->transform().position().xy(), Vec2(10, 20));
}

TEST_F(TemplateTest, InstantiateAsGivesTheRootComponentOrNullWhenItHasNone)
{
    const Template panel = TemplateOf(kPanel);
    Probe* probe = panel.InstantiateAs<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->label, "panel");

    LogCapture log;
    EXPECT_EQ(InstantiateAs<Marker>(panel), nullptr);
    EXPECT_TRUE(log.Contains("TemplateTestMarker"));
    // Destruction takes effect when a frame runs, so the rejected copy can be counted out only
    // after this call. The one root that remains is the first copy.
    Frames(1);
    EXPECT_EQ(RootCount(), 1u) << "the copy without the component is destroyed";
}

TEST_F(TemplateTest, LoadReadsPrefabsThroughResourcesOnce)
{
    Write("Prefabs/Row.json", R"({"kind":"template","root":{"name":"Row","components":[{"type":"TemplateTestProbe","count":2}]}})");
    auto first = Template::Load("Row");
    ASSERT_NE(first, nullptr);
    // Compares identity, not content: the second load must give the same Template object.
    EXPECT_EQ(first, Template::Load("Row")) << "kept by the resource cache";
    EXPECT_EQ(first->name(), "Prefabs/Row");
    EXPECT_EQ(first->InstantiateAs<Probe>()->count, 2);

    LogCapture log;
    EXPECT_EQ(Template::Load("Missing"), nullptr);
    EXPECT_FALSE(log.Lines().empty());
}

// ---- Copies of live objects ----

// Outer [Marker]
//   Screen [Probe: refs to Screen/Row/Label, Outer's Marker, Row's Probe]
//     Row [Probe]          (inactive)
//       Label
//     Footer               (second child, keeps its place)
class LiveCopyTest : public TemplateTest {
protected:
    // Gives the probe a value different from the default in each bound field, so one that is not
    // copied shows up. The refs go inside the tree, outside it and to nothing. Row is hidden only
    // at the end, after its probe has been added and linked.
    void SetUp() override
    {
        TemplateTest::SetUp();
        outer = GameObject::Create("Outer");
        outerMarker = outer->AddComponent<Marker>();
        screen = GameObject::Create("Screen", &outer->transform());
        row = GameObject::Create("Row", &screen->transform());
        label = GameObject::Create("Label", &row->transform());
        GameObject::Create("Footer", &screen->transform());
        rowProbe = row->AddComponent<Probe>();
        rowProbe->label = "row";
        screenProbe = screen->AddComponent<Probe>();
        screenProbe->flag = true;
        screenProbe->count = 42;
        screenProbe->big = -5'000'000'000LL;
        // 0.125 and 3.25 are exact in binary, so the copied values can be compared with EXPECT_EQ
        // and without a tolerance.
        screenProbe->ratio = 0.125f;
        screenProbe->precise = 3.25;
        screenProbe->label = "screen";
        screenProbe->offset = { 1, 2 };
        screenProbe->spot = { 3, 4, 5 };
        screenProbe->tint = Color::FromBytes(1, 2, 3, 4);
        screenProbe->extra = ParseOrFail(R"({"shared":1})");
        screenProbe->sprite = { "Atlas/ui", "frame" };
        screenProbe->mood = Mood::Angry;
        screenProbe->target = label;
        screenProbe->marker = outerMarker;
        screenProbe->peer = rowProbe;
        // Three different situations in one list: a component deeper in the tree, the probe
        // itself, and a null entry that must keep its place.
        screenProbe->peers = { rowProbe, screenProbe, nullptr };
        row->SetActive(false);
        screen->transform().SetAnchors({ 0, 0 }, { 1, 1 });
        screen->transform().SetPivot({ 0, 1 });
        screen->transform().SetSizeDelta({ -10, -20 });
        screen->transform().SetAnchoredPosition({ 5, 6 });
        screen->transform().SetLocalScale({ 2, 2, 1 });
        screen->transform().SetLocalRotationZ(15);
    }

    GameObject* outer = nullptr;
    Marker* outerMarker = nullptr;
    GameObject* screen = nullptr;
    GameObject* row = nullptr;
    GameObject* label = nullptr;
    Probe* rowProbe = nullptr;
    Probe* screenProbe = nullptr;
};

// Values such as numbers, strings and vectors belong to the copy, as the edits in the second half
// show. The Json field is the exception: original and copy refer to the same node.
TEST_F(LiveCopyTest, ValuesOfEveryKindRoundTripAndTheCopyOwnsThem)
{
    GameObject* copy = Instantiate(*screen, &outer->transform());
    ASSERT_NE(copy, nullptr);
    Probe* p = copy->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p, screenProbe);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, 42);
    EXPECT_EQ(p->big, -5'000'000'000LL);
    EXPECT_EQ(p->ratio, 0.125f);
    EXPECT_EQ(p->precise, 3.25);
    EXPECT_EQ(p->label, "screen");
    EXPECT_EQ(p->offset, Vec2(1, 2));
    EXPECT_EQ(p->spot, Vec3(3, 4, 5));
    EXPECT_EQ(p->tint, Color::FromBytes(1, 2, 3, 4));
    EXPECT_TRUE(p->extra.SameNode(screenProbe->extra)) << "a Json value stays shared";
    EXPECT_EQ(p->sprite, screenProbe->sprite);
    EXPECT_EQ(p->mood, Mood::Angry);

    // Changing the copy changes nothing of the original.
    p->count = 1;
    p->label = "changed";
    p->offset = { 9, 9 };
    copy->SetName("Copy");
    copy->transform().Find("Row")->gameObject().GetComponent<Probe>()->label = "changed row";
    EXPECT_EQ(screenProbe->count, 42);
    EXPECT_EQ(screenProbe->label, "screen");
    EXPECT_EQ(screenProbe->offset, Vec2(1, 2));
    EXPECT_EQ(screen->name(), "Screen");
    EXPECT_EQ(rowProbe->label, "row");
}

// A ref to something within Screen is redirected to its counterpart in the copy, while the Marker
// on Outer is not part of the copied tree and stays the target. Null entries are kept, so the list
// still has three elements and their order is unchanged.
TEST_F(LiveCopyTest, InnerRefsPointIntoTheCopyAndOuterRefsKeepPointingOutside)
{
    GameObject* copy = Instantiate(*screen, &outer->transform());
    ASSERT_NE(copy, nullptr);
    Probe* p = copy->GetComponent<Probe>();
    GameObject& rowCopy = copy->transform().Find("Row")->gameObject();
    EXPECT_EQ(p->target.Get(), &copy->transform().Find("Row/Label")->gameObject());
    EXPECT_EQ(p->peer.Get(), rowCopy.GetComponent<Probe>());
    EXPECT_EQ(p->marker.Get(), outerMarker) << "a ref outside the copied tree is kept";
    ASSERT_EQ(p->peers.size(), 3u);
    EXPECT_EQ(p->peers[0].Get(), rowCopy.GetComponent<Probe>());
    EXPECT_EQ(p->peers[1].Get(), p);
    EXPECT_FALSE(p->peers[2]);
    EXPECT_TRUE(p->awoken);
    EXPECT_EQ(p->targetAtAwake, "Label") << "refs are bound before Awake";

    // The original still refers to its own tree.
    EXPECT_EQ(screenProbe->target.Get(), label);
    EXPECT_EQ(screenProbe->peer.Get(), rowProbe);
}

TEST_F(LiveCopyTest, RectFlagsNamesAndSiblingOrderAreCopied)
{
    GameObject* copy = Instantiate(*screen, &outer->transform());
    ASSERT_NE(copy, nullptr);
    const Transform& from = screen->transform();
    const Transform& to = copy->transform();
    EXPECT_EQ(to.anchorMin(), from.anchorMin());
    EXPECT_EQ(to.anchorMax(), from.anchorMax());
    EXPECT_EQ(to.pivot(), from.pivot());
    EXPECT_EQ(to.sizeDelta(), from.sizeDelta());
    EXPECT_EQ(to.anchoredPosition(), from.anchoredPosition());
    EXPECT_EQ(to.localScale(), from.localScale());
    EXPECT_EQ(to.localRotationZ(), from.localRotationZ());
    EXPECT_EQ(copy->name(), "Screen");
    ASSERT_EQ(to.childCount(), 2u);
    EXPECT_EQ(to.GetChild(0)->gameObject().name(), "Row");
    EXPECT_EQ(to.GetChild(1)->gameObject().name(), "Footer");
    EXPECT_FALSE(to.GetChild(0)->gameObject().activeSelf());
    EXPECT_FALSE(to.GetChild(0)->gameObject().GetComponent<Probe>()->awoken) << "inactive in the copy too";
    // Outer had Screen as its only child, at index 0, so the copy appended after it has index 1.
    EXPECT_EQ(to.GetSiblingIndex(), 1) << "the copy is the parent's last child";
}

TEST_F(LiveCopyTest, DisabledComponentsAndDestroyedObjectsAreCopiedAsTheyAre)
{
    screenProbe->SetEnabled(false);
    GameObject* doomed = GameObject::Create("Doomed", &screen->transform());
    // No frame runs before the copy is made, so Doomed is merely marked at this point. The copy
    // must leave it out and have just Row and Footer as children.
    Destroy(doomed);
    GameObject* copy = Instantiate(*screen);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->GetComponent<Probe>()->enabled());
    EXPECT_EQ(copy->transform().Find("Doomed"), nullptr);
    EXPECT_EQ(copy->transform().childCount(), 2u);
    EXPECT_EQ(copy->transform().parent(), nullptr);

    // Reading through screen afterwards depends on the destruction being deferred. Running a frame
    // between these two lines would leave a dangling pointer.
    Destroy(screen);
    EXPECT_EQ(Instantiate(*screen), nullptr) << "an object marked for destruction is not copied";
}

TEST_F(LiveCopyTest, CopyOfAnInnerRowServesAsARowTemplate)
{
    // Screens copy a hidden row of their own several times and fill each copy.
    Transform& rows = screen->transform();
    for (int i = 0; i < 3; ++i) {
        GameObject* copy = Instantiate(*row, &rows);
        // The copy takes over the inactive state of the hidden row, so it must be switched on by
        // hand.
        copy->SetActive(true);
        copy->GetComponent<Probe>()->count = i;
    }
    // Row and Footer come first, followed by the three copies at indexes 2 to 4. The original row
    // must keep its count of 7.
    ASSERT_EQ(rows.childCount(), 5u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rows.GetChild(2 + i)->gameObject().GetComponent<Probe>()->count, i);
    EXPECT_EQ(rowProbe->count, 7);
}

TEST_F(LiveCopyTest, UnregisteredComponentIsLoggedByNameAndLeftOut)
{
    row->AddComponent<Unlisted>();
    LogCapture log;
    GameObject* copy = Instantiate(*row);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(log.Contains("Unlisted"));
    EXPECT_EQ(copy->GetComponent<Unlisted>(), nullptr);
    EXPECT_NE(copy->GetComponent<Probe>(), nullptr);
}

// The new parent has another position and size, and Screen is anchored to its parent's corners, so
// its local placement has to be worked out again. The small tolerance allows for rounding in that
// conversion.
TEST_F(LiveCopyTest, WorldPositionStaysKeepsTheOriginalsWorldPlacement)
{
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    elsewhere->transform().SetAnchoredPosition({ 300, 300 });
    elsewhere->transform().SetSizeDelta({ 40, 40 });
    GameObject* kept = Instantiate(*screen, &elsewhere->transform(), true);
    const Vec3 expected = screen->transform().position();
    EXPECT_NEAR(kept->transform().position().x, expected.x, 1e-3);
    EXPECT_NEAR(kept->transform().position().y, expected.y, 1e-3);
    EXPECT_NEAR(kept->transform().rotationZ(), screen->transform().rotationZ(), 1e-3);
}

// ---- Registry ----

TEST(ComponentRegistry, CreatesByNameAndNamesByType)
{
    auto made = ComponentRegistry::Create("TemplateTestProbe");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<Probe*>(made.get()), nullptr);
    EXPECT_EQ(ComponentRegistry::NameOf(*made), "TemplateTestProbe");
    EXPECT_EQ(ComponentRegistry::NameOf(Unlisted {}), "");

    LogCapture log;
    EXPECT_EQ(ComponentRegistry::Create("NoSuchWidget"), nullptr);
    EXPECT_TRUE(log.Contains("NoSuchWidget"));
}

// Names and types are paired one to one. Repeating an existing pair succeeds, but a second type
// for a name or a second name for a type is refused and logged, and the last check shows that the
// first registration still works.
TEST(ComponentRegistry, RefusesANameTakenByAnotherTypeAndASecondNameForAType)
{
    EXPECT_TRUE(ComponentRegistry::Register<Probe>("TemplateTestProbe")) << "the same registration again is harmless";
    LogCapture log;
    EXPECT_FALSE(ComponentRegistry::Register<Marker>("TemplateTestProbe"));
    EXPECT_FALSE(ComponentRegistry::Register<Probe>("TemplateTestProbeAgain"));
    EXPECT_EQ(log.Count("refused"), 2);
    EXPECT_FALSE(ComponentRegistry::IsRegistered("TemplateTestProbeAgain"));
    EXPECT_NE(dynamic_cast<Probe*>(ComponentRegistry::Create("TemplateTestProbe").get()), nullptr);
}

// ---- Sprites ----

TEST(SpriteRef, ParsesAtlasAndNameAtTheFirstColon)
{
    struct Case {
        const char* text;
        bool ok;
        SpriteRef expected;
    };
    const Case cases[] = {
        { "Atlas/atlas_ui:black bar", true, { "Atlas/atlas_ui", "black bar" } },
        { "Atlas/ui:icon:gold", true, { "Atlas/ui", "icon:gold" } },
        { "", true, {} },
        { "Atlas/ui", false, {} },
        { ":name", false, {} },
        { "Atlas/ui:", false, {} },
    };
    for (const auto& c : cases) {
        auto parsed = SpriteRef::Parse(c.text);
        ASSERT_EQ(parsed.has_value(), c.ok) << c.text;
        if (parsed) {
            EXPECT_EQ(*parsed, c.expected) << c.text;
            EXPECT_EQ(parsed->ToString(), c.text);
        }
    }
}

TEST_F(TemplateTest, SpriteRefResolvesThroughTheAtlasOrGivesNull)
{
    Write("Atlas/ui.json", R"({"kind":"atlas","sprites":[{"name":"black bar","x":0,"y":0,"w":4,"h":4}]})");
    const Sprite* found = SpriteRef { "Atlas/ui", "black bar" }.Resolve();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "black bar");
    EXPECT_EQ(found->rect.w, 4);
    // The extra parentheses keep the macro from taking the comma inside the braces as a separator
    // between its own arguments.
    EXPECT_EQ((SpriteRef { "Atlas/ui", "white bar" }.Resolve()), nullptr);
    EXPECT_EQ(SpriteRef {}.Resolve(), nullptr);
    LogCapture log;
    EXPECT_EQ((SpriteRef { "Atlas/none", "black bar" }.Resolve()), nullptr);
}

// ---- Scene files ----

TEST_F(TemplateTest, SceneFileBuildsItsObjectsOnLoad)
{
    Write("Scenes/Town.json", R"({"kind":"scene","objects":[
        {"name":"Hud","components":[{"type":"TemplateTestProbe","label":"hud","refs":{"target":"Bar"}}],
         "children":[{"name":"Bar"}]},
        {"name":"Broken","components":{}},
        {"name":"World","components":[{"type":"TemplateTestMarker"}]}]})");
    Template::InstallSceneLoader();
    // Installed twice on purpose: a repeated call must not build the objects twice, which the
    // count of two root objects below would reveal.
    Template::InstallSceneLoader();
    SceneManager::RegisterScene(0, "Town");
    LogCapture log;
    SceneManager::LoadScene("Town");
    // The scene is looked at after a frame has passed, so that the requested load can be carried
    // out.
    Frames(1);

    Scene* town = SceneManager::GetSceneByName("Town");
    ASSERT_NE(town, nullptr);
    ASSERT_EQ(town->rootObjects().size(), 2u) << "the malformed entry is left out, the others are built";
    GameObject& hud = *town->rootObjects()[0];
    EXPECT_EQ(hud.name(), "Hud");
    EXPECT_EQ(town->rootObjects()[1]->name(), "World");
    Probe* probe = hud.GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->label, "hud");
    EXPECT_EQ(probe->targetAtAwake, "Bar");
    EXPECT_TRUE(log.Contains("Scenes/Town")) << "the malformed entry is logged with its file";
    EXPECT_EQ(hud.scene(), town);
}

// Nowhere has no file at all, and Notes has one of the wrong kind. Both scenes must still come
// into being, empty, with the same message in the log.
TEST_F(TemplateTest, MissingOrWrongSceneFileLeavesTheSceneEmptyWithALogLine)
{
    Write("Scenes/Notes.json", R"({"kind":"notes"})");
    Template::InstallSceneLoader();
    SceneManager::RegisterScene(0, "Nowhere");
    SceneManager::RegisterScene(1, "Notes");
    for (const char* name : { "Nowhere", "Notes" }) {
        LogCapture log;
        SceneManager::LoadScene(name);
        Frames(1);
        Scene* scene = SceneManager::GetSceneByName(name);
        ASSERT_NE(scene, nullptr) << name;
        EXPECT_TRUE(scene->rootObjects().empty()) << name;
        EXPECT_TRUE(log.Contains("has no content")) << name;
    }
}

// ---- The game's own templates ----

std::filesystem::path GameResources()
{
    // The pointer is tested before it is read, and an empty variable counts as unset. Without the
    // variable the result depends on the folder the tests are started from.
    if (const char* env = std::getenv("VELMORA_RESOURCES"); env && *env)
        return env;
    return std::filesystem::current_path() / "resources";
}

// Uses the real resource folder and not a temporary one, so it has to save and restore the root
// itself. It is skipped where the folder does not exist.
TEST(Template, EveryPrefabOfTheGameIsSound)
{
    const std::filesystem::path prefabs = GameResources() / "Prefabs";
    std::error_code ec;
    if (!std::filesystem::is_directory(prefabs, ec))
        GTEST_SKIP() << "no Prefabs folder at " << prefabs;
    const auto previous = Resources::Root();
    ASSERT_TRUE(Resources::SetRoot(GameResources()));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(prefabs)) {
        if (entry.path().extension() != ".json")
            continue;
        // Template::Load wants a name relative to Prefabs, without extension and with forward
        // slashes, so Prefabs/Menu/Row.json would become "Menu/Row".
        std::string name = std::filesystem::relative(entry.path(), prefabs).replace_extension().generic_string();
        auto loaded = Template::Load(name);
        // A prefab that fails to load is noted and the loop goes on, so one run lists the problems
        // of all the files.
        EXPECT_NE(loaded, nullptr) << name;
        if (!loaded)
            continue;
        for (const auto& error : ValidateTemplate(*loaded))
            ADD_FAILURE() << error;
    }
    // The engine and the cache are cleared before the old root returns, so later tests do not meet
    // resources loaded from the game's folder.
    Engine::Reset();
    Resources::ClearCache();
    if (!previous.empty() && std::filesystem::is_directory(previous, ec))
        Resources::SetRoot(previous);
}

} // namespace
