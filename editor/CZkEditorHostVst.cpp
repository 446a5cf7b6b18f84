// The host side of the VST builds: the editor's effect.
#include "CZkEditorHost.h"
#include "CZktovrinEditor.h"

#include "AudioEffect.h"
#include "AudioEffectX.h"
#include "CZktovrinSignalProcessing.h"

namespace {

// The editor sizes its own window, the host calls from any thread, the layout gives defaults.
constexpr CZkEditorHost::Traits kVstTraits{true, true, true};

class VstEditorHost final : public CZkEditorHost {
public:
    explicit VstEditorHost(AEffGUIEditor& editor) : CZkEditorHost(kVstTraits), editor(editor) {}

    float value(long tag) override
    {
        AudioEffect* effect = editor.getEffect();
        return effect != nullptr ? effect->getParameter(static_cast<int32_t>(tag)) : 0.0f;
    }

    float defaultValue(long) override { return 0.5f; }

    // What the host should not record (the variant's plain tags) is set plainly.
    void send(long tag, float value, bool automated) override
    {
        AudioEffect* effect = editor.getEffect();
        if (effect == nullptr)
            return;
        if (automated)
            effect->setParameterAutomated(static_cast<int32_t>(tag), value);
        else
            effect->setParameter(static_cast<int32_t>(tag), value);
    }

    // The kit's own: the effect hears of the edit (and tells the host), and the kit idles.
    void touch(int32_t tag) override { editor.AEffGUIEditor::beginEdit(tag); }
    void release(int32_t tag) override { editor.AEffGUIEditor::endEdit(tag); }
    void idleDuringDrag() override { editor.AEffGUIEditor::doIdleStuff(); }

    // As the editor keeps it: truncated.
    int32_t sampleRate() override
    {
        AudioEffect* effect = editor.getEffect();
        return effect != nullptr ? static_cast<int32_t>(effect->getSampleRate()) : 0;
    }

    // The effect's GetMeters, as the glue's meter request reaches it.
    bool pull(int32_t& rate, float* meters, int32_t count) override
    {
        AudioEffect* effect = editor.getEffect();
        if (effect == nullptr)
            return false;
        rate = sampleRate();
        if (auto* fx = dynamic_cast<AudioEffectX*>(effect))
            fx->getMeterValues(meters, count);
        return true;
    }

    void textBoxFocused() override
    {
        if (auto* engine = dynamic_cast<CZktovrinSignalProcessing*>(editor.getEffect()))
            engine->SetTextBoxAsCurrentControl();
    }

private:
    AEffGUIEditor& editor;
};

}  // namespace

CZktovrinEditor::CZktovrinEditor(AudioEffect* effect)
    : AEffGUIEditor(effect), host(new VstEditorHost(*this))
{
    setKnobMode(kLinearMode);
}
