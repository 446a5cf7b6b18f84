// The DAE flavour of the kit: its listener has no third operation; the editor's declares it.

#include <gtest/gtest.h>

#include <type_traits>

#include "CControlListener.h"
#include "CTextEdit.h"

namespace {

template <typename T, typename = void>
struct HasTextBoxHook : std::false_type {};
template <typename T>
struct HasTextBoxHook<T, std::void_t<decltype(&T::SetTextBoxAsCurrentControl)>> : std::true_type {};

TEST(DaeFlavour, ListenerHasTwoOperations)
{
    EXPECT_FALSE(HasTextBoxHook<CControlListener>::value);
    struct Listener : CControlListener {
        void valueChanged(CDrawContext*, CControl*) override {}
        virtual void SetTextBoxAsCurrentControl(CControl*) {}
    } listener;
    CTextEdit box(CRect(0, 0, 10, 10), &listener, 1, "x");
    EXPECT_EQ(box.getListener(), &listener);
}

}  // namespace
