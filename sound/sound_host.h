#pragma once
// What the sound manager needs of the application, which implements it (the
// application object); tests put in their own.
//
// The manager reads and writes its settings through the framework's profile
// functions (AfxGetApp()), between UseFamilyProfile and UseGameProfile.
class CSoundHost {
 public:
  virtual ~CSoundHost() = default;
  // The profile of the sound settings ("Vostrelle1"), and back to the game's.
  virtual void UseFamilyProfile() = 0;
  virtual void UseGameProfile() = 0;
  // Around the search for music, which may touch slow drives.
  virtual void BeginWaitCursor() {}
  virtual void EndWaitCursor() {}
};
