// The dice a roll throws follow from the tick count it seeds the generator
// with: two draws for each tumbling die at each tick (the first choosing its
// sound), whether or not the sound is heard.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "platform/core/tick_time.h"
#include "platform/crt/crt.h"
#include "platform/wnd/window_timers.h"
#include "tests/game/turn_flow.h"

namespace {

using flowtest::PredictRoll;
using flowtest::Settings;
using flowtest::ThrownDice;
using flowtest::TurnFlow;

// The sounds the host heard, as even (the first sound) or odd draws.
std::vector<bool> EvenSounds(const testhost::RecordingGameHost& host) {
  std::vector<bool> even;
  for (testhost::Sound s : host.sounds) {
    EXPECT_NE(s, testhost::Sound::Stone);
    even.push_back(s == testhost::Sound::Die1);
  }
  return even;
}

TEST(DiceFromSeed, TheFacesAndSoundsAreThoseTheDrawsPredict) {
  int ties = 0;
  for (const bool animated : {true, false}) {
    for (DWORD seed : {1u, 2u, 77u, 1000u, 31337u, 65536u, 424242u, 2026121u, 0x7FFFFFFFu, 0xFFFFFF00u}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << (animated ? "" : " without animation"));
      TurnFlow f(Settings{{"Enable dice animation", animated ? "1" : "0"}}, seed);
      f.SetPlayers(2, 1, 1);
      CBackGammonGame& g = f.game();
      g.NewGame();
      g.RollDice();
      EXPECT_EQ(g.m_nRollSeed, static_cast<int>(seed));
      // The opening repeats a tie a second after it lands, from the tick count then.
      ThrownDice want = PredictRoll(seed, animated);
      std::vector<bool> sounds = want.evenSounds;
      DWORD landed = seed + 15 * want.ticks;
      while (want.face0 == want.face1) {
        ++ties;
        want = PredictRoll(landed + 1000, animated);
        sounds.insert(sounds.end(), want.evenSounds.begin(), want.evenSounds.end());
        landed += 1000 + 15 * want.ticks;
      }
      ASSERT_TRUE(f.Settle());
      EXPECT_EQ(g.m_die[0].m_nFace, want.face0);
      EXPECT_EQ(g.m_die[1].m_nFace, want.face1);
      EXPECT_EQ(GetTickCount(), landed);
      EXPECT_EQ(EvenSounds(f.host), sounds);
      if (!animated) {
        EXPECT_EQ(want.ticks, 1);
      }
      // Nothing else drew from the generator but the rules engine's count of
      // the roll at the landing, asked again here from the same state.
      const std::uint32_t actual = crt::GetRandState();
      crt::SetRandState(want.stateAfter);
      std::int32_t dice[4];
      EngineDiceOf(want.face0, want.face1, dice);
      ChooseClassicMove(g.PositionOf(g.m_match.m_diceRoll.m_nPlayer), dice);
      EXPECT_EQ(actual, crt::GetRandState());
    }
  }
  EXPECT_GT(ties, 0);
}

}  // namespace
