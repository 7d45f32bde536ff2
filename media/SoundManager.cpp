// Sound manager and the acknowledgement voices.
#include "media/SoundManager.h"

#include "core/Globals.h"
#include "core/PathName.h"
#include "core/PtrList.h"
#include "core/ResourcePack.h"
#include "core/Vocabulary.h"
#include "media/SoundEffect.h"
#include "platform/Audio.h"

// Holds the preloaded sound effects by name, plays them at the common volume and picks the voices
// that answer a selection. The constructor opens the audio device and loads each wave of the table
// once; after that Play, Stop and the other calls look the effect up with Find and do nothing for
// an unknown name. PlayAcknowledgement turns a selection into one or two wave names and alternates
// between the two through theAcknowledgementTurn, which is shared by all selections.
SoundManagerClass* theSoundManager = nullptr;
int32_t theAcknowledgementTurn = 0;

// clang-format off
const char* const kPreloadedWaves[78] = {
    "SetLocation.wav", "OpenD.wav", "BigExplode.wav", "BigFire.wav", "MisExplode.wav", "Ring.wav",
    "EarthDie.wav", "AlienDie.wav", "MachineGun.wav", "Apc.wav", "Artillery.wav", "PatriotM.wav",
    "Plasma.wav", "Quirk.wav", "Ruby.wav", "RobotW.wav", "PowerUp.wav", "PowerDown.wav",
    "CRobotW.wav", "MakeUnit.wav", "Built.wav", "RadarOff.wav", "RadarOn.wav", "Constructor.wav",
    "AlienBuild.wav", "MissionEndStatus.wav", "Aqua.wav", "JetShoot.wav", "ViziduShoot.wav", "Phenix.wav",
    "Ore.wav", "Infantry.wav", "MiddleExplode.wav", "SmallExplode.wav", "BigBowl.wav", "Crunch.wav",
    "BridgeDown.wav", "PanelClick.wav", "SystemLoop.wav", "LoadGame.wav", "Button.wav", "TriButton.wav",
    "MoveMouse.wav", "AttackMouse.wav", "SfMouse.wav", "BattleWarning.wav", "AttackTarget.wav", "WhichOne.wav",
    "KillHuman.wav", "ChargeLaser.wav", "IAmThirsty.wav", "ary2.wav", "bb2.wav", "ff2.wav",
    "fi2.wav", "co2.wav", "let2.wav", "like2.wav", "mf2.wav", "mi2.wav",
    "sir2.wav", "Cool.wav", "FigureOut.wav", "BiteBug.wav", "LikeHawk.wav", "MoveFight.wav",
    "LetsGo.wav", "e-at.wav", "e-ay.wav", "e-cl.wav", "e-it.wav", "e-wo.wav",
    "MissionAccomplished.wav", "MissionFailed.wav", "EarthSelect.wav", "ViziduSelect.wav", "Alarm.wav",
    "AlarmVoice.wav",
};
// clang-format on

SoundManagerClass::SoundManagerClass()
{
    // Without audio no effect list is made; the methods that use the list check for that and
    // return.
    if (!CreateDirectSound()) {
        return;
    }
    effects = new PtrListClass;
    // The effects read their waves through the global pack, so a pack of the manager's own stands
    // in for it during loading, and the previous one is put back afterwards.
    ResourcePackClass* previous = theResourcePack;
    theResourcePack = new ResourcePackClass;
    const PathNameClass paths;
    theResourcePack->Open((thePathName ? thePathName : &paths)->GetResourcePackPath());
    for (const char* name : kPreloadedWaves) {
        Load(name, 0);
    }
    theResourcePack->Close();
    delete theResourcePack;
    theResourcePack = previous;
    volume = theWaveVolume;
    // This runs after the loading because it reaches only effects already in the list.
    SetVolume(volume);
}

SoundManagerClass::~SoundManagerClass()
{
    // The effects go before the audio is closed, as their destructors hand their buffers back to
    // the platform.
    if (effects) {
        effects->DeleteAll();
        delete effects;
        effects = nullptr;
    }
    if (device) {
        platform::CloseAudio();
        device = 0;
    }
}

int SoundManagerClass::CreateDirectSound()
{
    device = platform::OpenAudio() ? 1 : 0;
    return device;
}

void SoundManagerClass::Load(const std::string& name, int32_t loopFlag)
{
    // A name already loaded is left as it is, so the first loop flag given for it holds.
    if (!effects || Find(name)) {
        return;
    }
    effects->AddTail(new SoundEffectClass(name, device, loopFlag));
}

void SoundManagerClass::Remove(SoundEffectClass* effect)
{
    // Only an effect found in this list is deleted; for another the caller keeps ownership.
    if (effects && effects->Remove(effect)) {
        delete effect;
    }
}

SoundEffectClass* SoundManagerClass::Find(const std::string& name) const
{
    if (!effects) {
        return nullptr;
    }
    for (ObjectBaseClass* e : *effects) {
        SoundEffectClass* effect = ItemAs<SoundEffectClass>(e);
        if (effect->name == name) {
            return effect;
        }
    }
    return nullptr;
}

void SoundManagerClass::Play(const std::string& name, int32_t full)
{
    SoundEffectClass* effect = Find(name);
    // A sound still playing is left to finish rather than restarted.
    if (!effect || effect->IsPlaying()) {
        return;
    }
    // The reduced level is two thirds in integers: volume 100 gives 66. It is set on the effect
    // alone, and the manager's volume stays.
    effect->SetVolume(full == 1 ? volume : volume * 2 / 3);
    effect->Play();
}

void SoundManagerClass::PlayLooped(const std::string& name, int32_t full)
{
    SoundEffectClass* effect = Find(name);
    if (!effect) {
        return;
    }
    // The flag stays on the effect, so a later plain Play of the same name loops too. If the sound
    // is already playing, Play returns early and the current pass is not changed.
    effect->loopFlag = 1;
    Play(name, full);
}

int SoundManagerClass::IsPlaying(const std::string& name) const
{
    SoundEffectClass* effect = Find(name);
    // Although const, the query can clear the effect's stop flag, so asking twice after a stop may
    // give different answers.
    return effect ? effect->IsPlaying() : 0;
}

void SoundManagerClass::Stop(const std::string& name)
{
    if (SoundEffectClass* effect = Find(name)) {
        effect->Stop();
    }
}

void SoundManagerClass::StopAll()
{
    if (!effects) {
        return;
    }
    for (ObjectBaseClass* e : *effects) {
        ItemAs<SoundEffectClass>(e)->Stop();
    }
}

void SoundManagerClass::SetVolume(int32_t v)
{
    if (!effects) {
        return;
    }
    for (ObjectBaseClass* e : *effects) {
        ItemAs<SoundEffectClass>(e)->SetVolume(v);
    }
    // The volume is remembered here for later plays and in the global, from which the constructor
    // takes its starting volume. Without an effect list neither changes.
    volume = v;
    theWaveVolume = v;
}

// One pass gathers flags over the whole selection, then the first matching test below decides, so
// a mixed group speaks with the voice of the earliest test: armed infantry beside a kind 570 still
// gets the infantry pair.
AcknowledgementChoice SoundManagerClass::ChooseAcknowledgement(const AcknowledgedSelection& selection)
{
    int armed = 0;
    int infantry = 0;
    int tank = 0;
    int carrier = 0;
    int vehicle = 0;
    int walker = 0;
    int bowl = 0;
    int harvester = 0;
    int builder = 0;
    for (const AcknowledgedObject& o : selection.objects) {
        const int16_t k = o.kind;
        // The class flags are set only for armed objects; kind 724 counts as armed even when it
        // cannot attack by itself.
        if (o.canAutoAttack || k == 724) {
            armed = 1;
            if (o.category == Category::Infantry) {
                infantry = 1;
            }
            if (k == 670 || k == 570 || k == 590) {
                tank = 1;
            } else if (k == 680 || k == 580 || k == 660 || k == 560) {
                carrier = 1;
            } else if (o.category == Category::Vehicle) {
                vehicle = 1;
            }
            // Aircraft share the voices of the tank kinds, and ships below share those of the
            // carriers.
            if (o.category == Category::AirCraft) {
                tank = 1;
            }
            if (o.category == Category::Ship) {
                carrier = 1;
            }
            if (k == 690) {
                walker = 1;
            }
            if (k == 724) {
                bowl = 1;
            }
        }
        if (k == 710 || k == 610) {
            harvester = 1;
        }
        if (k == 620 || k == 720 || k == 630 || k == 530) {
            builder = 1;
        }
    }
    const bool earth = selection.isEarthSide != 0;
    if (armed && infantry) {
        return earth ? AcknowledgementChoice{"LetsGo.wav", "BiteBug.wav"}
                     : AcknowledgementChoice{"KillHuman.wav", "WhichOne.wav"};
    }
    // Vehicles here are those whose kind was not listed as tank or carrier. On the other side than
    // Earth, the walker flag is tested before the bowl flag, so a group with both gets the
    // walker's pair.
    if (armed && vehicle) {
        if (earth) {
            return {"MoveFight.wav", "LikeHawk.wav"};
        }
        if (!walker && !bowl) {
            return {"mf2.wav", "ChargeLaser.wav"};
        }
        if (walker) {
            return {"mi2.wav", "IAmThirsty.wav"};
        }
        return {"sir2.wav", "co2.wav"};
    }
    if (armed && carrier) {
        return earth ? AcknowledgementChoice{"e-ay.wav", "e-at.wav"}
                     : AcknowledgementChoice{"bb2.wav", "ary2.wav"};
    }
    if (armed && tank) {
        return earth ? AcknowledgementChoice{"e-wo.wav", "e-it.wav"}
                     : AcknowledgementChoice{"fi2.wav", "ff2.wav"};
    }
    // Harvesters and builders answer only when nothing armed is selected. A null second name means
    // a single voice without alternation.
    if (!armed && harvester) {
        return earth ? AcknowledgementChoice{"Cool.wav", nullptr}
                     : AcknowledgementChoice{"AttackTarget.wav", nullptr};
    }
    if (!armed && builder) {
        return earth ? AcknowledgementChoice{"FigureOut.wav", nullptr}
                     : AcknowledgementChoice{"AttackTarget.wav", nullptr};
    }
    // What is left ends here: an empty selection, unarmed objects of other kinds, and armed ones
    // that set none of the four class flags.
    return earth ? AcknowledgementChoice{"e-cl.wav", nullptr}
                 : AcknowledgementChoice{"like2.wav", "let2.wav"};
}

void SoundManagerClass::PlayAcknowledgement(const AcknowledgedSelection& selection)
{
    const AcknowledgementChoice choice = ChooseAcknowledgement(selection);
    // A single voice resets the turn, so the next pair starts with its first voice.
    if (!choice.second) {
        Play(choice.first, 1);
        theAcknowledgementTurn = 0;
        return;
    }
    if (theAcknowledgementTurn == 0) {
        // The other voice of the pair must have ended before this one starts, which keeps quick
        // clicks from overlapping them. For Earth infantry the first call plays LetsGo.wav, calls
        // during it do nothing, and the next one after it plays BiteBug.wav.
        if (IsPlaying(choice.second)) {
            return;
        }
        Play(choice.first, 1);
        theAcknowledgementTurn = 1;
    } else {
        // The turn may come from another selection's pair, in which case this pair begins with its
        // second voice.
        if (IsPlaying(choice.first)) {
            return;
        }
        Play(choice.second, 1);
        theAcknowledgementTurn = 0;
    }
}
