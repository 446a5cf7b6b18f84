/*
 * Checks that the mono and stereo effect processes build the controls and meters their row tables
 * declare: each control's ID, name, class, automation flag and default, the text that chosen
 * defaults format to, the stereo twin links derived from the rows, and the control numbers used
 * for auto-listen. Controls are read by 1-based index, and the row for control i sits at position
 * i - 1, so the table order must be the control order. Each test makes a new process with NewMono
 * or NewStereo, so every value read back is still a default.
 */
#include <gtest/gtest.h>

#include <set>

#include "CPlugInMeter.h"
#include "CPluginControl_List.h"
#include "CPluginControl_OnOff.h"
#include "DaeTestSupport.h"
#include "ListenNumbersCheck.h"
#include "StereoLinks.h"

namespace {

// Puts the most significant byte first, so a trace shows the ID as four characters; an ID built
// from "bypa" comes back as "bypa".
std::string IDText(OSType id)
{
    return {static_cast<char>(id >> 24), static_cast<char>(id >> 16), static_cast<char>(id >> 8),
            static_cast<char>(id)};
}

// Formats the control's current value through the process's own mapping, with room as the length
// limit. The buffer of 256 is larger than any room passed here.
std::string Text(CProcess& p, int32_t index, int32_t room = 31)
{
    char text[256];
    p.MapControlValToString(index, ValueOf(p, index), text, room);
    return text;
}

// What the library holds matches the rows: ID, name, kind, automation, default.
void ExpectControlsMatchRows(CEffectProcess& p, const ControlList& rows)
{
    // Stops the helper when the counts differ, so the row indexing below stays inside the table.
    ASSERT_EQ(p.GetNumControls(), static_cast<int32_t>(rows.size()));
    for (int32_t i = 1; i <= p.GetNumControls(); ++i) {
        const ControlRow& row = rows[static_cast<std::size_t>(i - 1)];
        const CPluginControl* c = p.GetControl(i);
        SCOPED_TRACE(IDText(row.id));
        EXPECT_EQ(c->GetID(), row.id);
        EXPECT_EQ(c->GetName(), row.name);
        EXPECT_EQ(c->IsAutomatable(), row.automatable);
        // The process is new, so every control must still hold its default.
        EXPECT_EQ(c->GetValue(), c->GetDefaultValue());
        if (row.kind == ControlClass::List) {
            // A null result means the object's class differs from the row's kind; the ASSERT then
            // ends the helper before the pointer is used.
            const auto* list = dynamic_cast<const CPluginControl_List*>(c);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->GetNumValues(), static_cast<int32_t>(row.items.size()));
            // For list and on/off controls the row's default is a discrete item number; for every
            // other kind it is converted by Host and compared with the raw value.
            EXPECT_EQ(list->GetDiscrete(), static_cast<int32_t>(row.defaultValue));
        } else if (row.kind == ControlClass::OnOff) {
            const auto* onOff = dynamic_cast<const CPluginControl_OnOff*>(c);
            ASSERT_NE(onOff, nullptr);
            EXPECT_EQ(onOff->GetDiscrete(), static_cast<int32_t>(row.defaultValue));
        } else {
            EXPECT_EQ(c->GetValue(), Host(row.defaultValue));
        }
    }
}

// Collects the 1-based indices of the non-automatable controls in sorted order, so a whole set can
// be checked in one expectation.
std::set<int32_t> NotAutomatable(CEffectProcess& p)
{
    std::set<int32_t> result;
    for (int32_t i = 1; i <= p.GetNumControls(); ++i)
        if (!p.GetControl(i)->IsAutomatable())
            result.insert(i);
    return result;
}

TEST(ControlLists, MonoListAsDeclared)
{
    auto p = NewMono();
    ExpectControlsMatchRows(*p, MonoControlList());
    EXPECT_EQ(p->GetMasterBypassControlIndex(), 1);
    EXPECT_EQ(p->GetControl(1)->GetID(), FourCharID("bypa"));
    EXPECT_EQ(p->GetControl(1)->GetName(), "Master Bypass\nBypass");
    EXPECT_EQ(NotAutomatable(*p), (std::set<int32_t>{2, 3, 9, 13, 30, 35, 44}));
    // Control 3 is a list of seven items, and its default item formats as "Q f G" below.
    EXPECT_EQ(dynamic_cast<const CPluginControl_List*>(p->GetControl(3))->GetNumValues(), 7);
    ASSERT_EQ(p->GetNumMeters(), 2);
    EXPECT_EQ(p->GetMeter(0)->GetName(), "in_G");
    EXPECT_EQ(p->GetMeter(1)->GetName(), "outG");
    EXPECT_EQ(p->GetMeter(1)->GetType(), 1);

    // The defaults come to the physical values they stand for.
    EXPECT_EQ(Text(*p, 10), "20.0 Hz");
    EXPECT_EQ(Text(*p, 36), "26.0 kHz");
    EXPECT_EQ(Text(*p, 14), "100.0 Hz");
    EXPECT_EQ(Text(*p, 18), "315.0 Hz");
    EXPECT_EQ(Text(*p, 31), "12.0 kHz");
    EXPECT_EQ(Text(*p, 15), "0.0 dB");
    // List and on/off defaults format as their item text, with no unit.
    EXPECT_EQ(Text(*p, 8), "12dB");
    EXPECT_EQ(Text(*p, 9), "HiPass");
    EXPECT_EQ(Text(*p, 3), "Q f G");
}

TEST(ControlLists, StereoListAsDeclared)
{
    auto p = NewStereo();
    ExpectControlsMatchRows(*p, StereoControlList());
    EXPECT_EQ(p->GetControl(1)->GetName(), "Master Bypass\nBypass");
    // Control 40 and its twin 40 + 45 = 85 differ in the case of a later letter as well as the
    // first. The repeat check below allows for this.
    EXPECT_EQ(IDText(p->GetControl(40)->GetID()), "lMfO");
    EXPECT_EQ(IDText(p->GetControl(85)->GetID()), "rMFO");
    EXPECT_EQ(NotAutomatable(*p),
              (std::set<int32_t>{2, 3, 4, 5, 21, 26, 47, 53, 66, 71, 92, 98, 110}));
    const char* const names[][2] = {{"rHpQ", "HP right Q"},
                                    {"rHpL", "Link HP on/off (right)"},
                                    {"rLoS", "LF right type switch"},
                                    {"rPsO", "PS right on/off"}};
    // Only controls in the right band range 65..109 whose ID matches one of the four listed IDs
    // have their name checked.
    for (int32_t i = 65; i <= 109; ++i) {
        for (const auto& n : names) {
            if (IDText(p->GetControl(i)->GetID()) == n[0]) {
                EXPECT_EQ(p->GetControl(i)->GetName(), n[1]);
            }
        }
    }

    // The right band set repeats the left one, 45 further on.
    const ControlList& rows = StereoControlList();
    // Pairs each left row with the row 45 controls on, for example 20 with 65 and 64 with 109.
    // Kind, default, automation and items must match exactly.
    for (int32_t i = 20; i <= 64; ++i) {
        const ControlRow& l = *ControlRowAt(rows, i);
        const ControlRow& r = *ControlRowAt(rows, i + 45);
        EXPECT_EQ(r.kind, l.kind);
        EXPECT_EQ(r.defaultValue, l.defaultValue);
        EXPECT_EQ(r.automatable, l.automatable);
        EXPECT_EQ(r.items, l.items);
        // Drops the first character, which differs between the sides, and compares the remaining
        // three. The one case that differs is left "MfO", which maps to right "MFO".
        EXPECT_EQ(IDText(r.id).substr(1), IDText(l.id).substr(1) == "MfO" ? "MFO" : IDText(l.id).substr(1));
    }
    char item[16];
    // Control 98 is a list. Its item text is read at the kOff and kOn values.
    const auto* rLp = dynamic_cast<const CPluginControl_List*>(p->GetControl(98));
    rLp->GetValueString(item, 15, kOff);
    EXPECT_STREQ(item, "Notch");
    rLp->GetValueString(item, 15, kOn);
    EXPECT_STREQ(item, "LoPass");

    // Meter names in index order. The count is asserted first, so the loop never reads past the
    // last meter.
    const char* const meters[] = {"in_L", "in_R", "outM", "outS", "outL", "outR", "bala", "corr"};
    ASSERT_EQ(p->GetNumMeters(), 8);
    for (int32_t m = 0; m < 8; ++m)
        EXPECT_EQ(p->GetMeter(m)->GetName(), meters[m]);
    EXPECT_EQ(p->GetMeter(7)->GetType(), 4);
    EXPECT_EQ(p->GetMeter(7)->GetOrientation(), 2);
}

// The link structure worked out from the rows is the twin rule: 8..11 with 12..15, 20..64
// with 65..109, type switches and everything else without a twin.
TEST(ControlLists, StereoTwinsFollowTheRule)
{
    const StereoLinks& links = GetStereoLinks();
    const std::set<int32_t> typeSwitches = {21, 26, 47, 53, 66, 71, 92, 98};
    // Slot 0 and the slots up to 7 have no twin and expect 0. For example, 9 expects 13, 70
    // expects 25, and 21 would expect 66 but is a type switch and so expects 0.
    for (int32_t i = 0; i < StereoLinks::kSlots; ++i) {
        int32_t expected = 0;
        if (i >= 8 && i <= 11)
            expected = i + 4;
        else if (i >= 12 && i <= 15)
            expected = i - 4;
        else if (i >= 20 && i <= 64)
            expected = i + 45;
        else if (i >= 65 && i <= 109)
            expected = i - 45;
        if (typeSwitches.count(i) != 0)
            expected = 0;
        EXPECT_EQ(links.TwinOf(i), expected) << i;
    }
    EXPECT_EQ(links.linkAll, 6);
    // The left-side switches are listed first, 9 and 11 followed by those in 20..64, then their
    // right-side counterparts 13, 15 and those in 65..109.
    EXPECT_EQ(links.linkSwitches,
              (std::vector<int32_t>{9, 11, 23, 29, 34, 39, 44, 50, 55, 59, 63, 13, 15, 68, 74, 79,
                                    84, 89, 95, 100, 104, 108}));
    // Copy order inside a section: Q, frequency, type switch, gain, on/off.
    EXPECT_EQ(links.sections[2].left, (std::vector<int32_t>{20, 22, 21, 24}));
    // A section may lack an entry. Left section 2 has four controls while right section 3 has
    // five.
    EXPECT_EQ(links.sections[3].right, (std::vector<int32_t>{70, 72, 71, 73, 75}));
}

} // namespace

namespace {

// The controls that take part in auto-listen come from the rows; these are their numbers.
TEST(ControlLists, AutoListenNumbersComeFromTheRows)
{
    auto mono = NewMono();
    // Each tuple gives a band and three control numbers. -1 marks a band without the third
    // control, which is the case for HP and LP. The last two arguments are passed to
    // CheckListenNumbers as they stand.
    CheckListenNumbers(*mono,
                       {{Band::HP, 8, 10, -1},
                        {Band::LF, 12, 14, 15},
                        {Band::LMF, 17, 18, 19},
                        {Band::MF, 21, 22, 23},
                        {Band::HMF, 25, 26, 27},
                        {Band::HF, 29, 31, 32},
                        {Band::LP, 34, 36, -1}},
                       0, 47);
    auto stereo = NewStereo();
    CheckListenNumbers(*stereo,
                       {{Band::HP, 20, 22, -1},
                        {Band::LF, 25, 27, 28},
                        {Band::LMF, 31, 32, 33},
                        {Band::MF, 36, 37, 38},
                        {Band::HMF, 41, 42, 43},
                        {Band::HF, 46, 48, 49},
                        {Band::LP, 52, 54, -1}},
                       45, 113);
}

} // namespace
