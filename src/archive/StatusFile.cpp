/*
 * Writes and reads a status file through a CArchive: the version number, then the two channel
 * blocks in a fixed field order. StoreBlock and LoadBlock mirror each other field for field, so a
 * field added or moved must change both alike. Load checks the version before reading any block.
 */
#include "archive/StatusFile.h"

void CStatusFile::Store(CArchive& ar) const
{
    ar.WriteInt32(kVersion);
    // m_blocks always holds two blocks, matching the two LoadBlock calls in Load.
    for (const SStatusFileBlock& block : m_blocks) {
        StoreBlock(ar, block);
    }
}

CStatusFile::ELoad CStatusFile::Load(CArchive& ar)
{
    if (ar.ReadInt32() != kVersion) {
        return ELoad::WrongVersion;
    }
    // Both blocks are read before either is taken, so a short file changes nothing.
    const SStatusFileBlock block1 = LoadBlock(ar);
    const SStatusFileBlock block2 = LoadBlock(ar);
    m_blocks = {block1, block2};
    return ELoad::Loaded;
}

void CStatusFile::StoreBlock(CArchive& ar, const SStatusFileBlock& block)
{
    ar.WriteInt32(block.m_nScale);
    ar.WriteInt32(block.m_nWavelength);
    ar.WriteFloat(block.m_fMultiplier);
    ar.WriteFloat(block.m_fOffset);
    ar.WriteString(block.m_strFileName);
    ar.WriteString(block.m_strTriggerLevel);
    ar.WriteInt32(block.m_nSampleRate);
    ar.WriteInt32(block.m_nSamplePeriod);
    ar.WriteInt32(block.m_nTotalDuration);
    ar.WriteInt32(block.m_bAttenuator);
    ar.WriteInt32(block.m_bExternalTrigger);
    ar.WriteInt32(block.m_nSampleRateUnit);
    ar.WriteInt32(block.m_nSamplePeriodUnit);
    ar.WriteInt32(block.m_nTotalDurationUnit);
    ar.WriteInt32(block.m_nTimeStamp);
}

// Any read may throw CArchiveException at the end of the data, and the partly filled block is then
// dropped.
SStatusFileBlock CStatusFile::LoadBlock(CArchive& ar)
{
    SStatusFileBlock block;
    // The file has no field tags, so the order must match StoreBlock exactly or every later field
    // shifts.
    block.m_nScale = ar.ReadInt32();
    block.m_nWavelength = ar.ReadInt32();
    block.m_fMultiplier = ar.ReadFloat();
    block.m_fOffset = ar.ReadFloat();
    block.m_strFileName = ar.ReadString();
    block.m_strTriggerLevel = ar.ReadString();
    block.m_nSampleRate = ar.ReadInt32();
    block.m_nSamplePeriod = ar.ReadInt32();
    block.m_nTotalDuration = ar.ReadInt32();
    block.m_bAttenuator = ar.ReadInt32();
    block.m_bExternalTrigger = ar.ReadInt32();
    block.m_nSampleRateUnit = ar.ReadInt32();
    block.m_nSamplePeriodUnit = ar.ReadInt32();
    block.m_nTotalDurationUnit = ar.ReadInt32();
    block.m_nTimeStamp = ar.ReadInt32();
    return block;
}
