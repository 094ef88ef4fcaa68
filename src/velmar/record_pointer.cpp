#include "velmar/record_pointer.h"

#include "velmar/binding.h"
#include "velmar/root.h"

namespace velmar {
namespace {

cRoot& RootOrThrow()
{
    if (cRoot* root = Root())
        return *root;
    throw HostError("Can't create record", kNotInitialized);
}

} // namespace

void RecordPointer::Assign(const cSerializable* source)
{
    if (!source) {
        Reset();
        return;
    }
    ResetUnless(source->getIID());
    ThrowIfFailed(RootOrThrow().CopyRecord(&m_record, source), "Can't copy record");
    if (!m_record)
        throw HostError("Can't copy record", kNotFound);
}

cSerializable& RecordPointer::AssignAs(record_id_t id, const cSerializable& source)
{
    ResetUnless(id);
    RecordPointer created;
    if (!m_record) {
        ThrowIfFailed(RootOrThrow().CreateRecord(id, &created.m_record), "Can't create record");
        if (!created.m_record)
            throw HostError("Can't create record", kNotFound);
    }
    cSerializable* record = m_record ? m_record : created.m_record;
    ThrowIfFailed(record->assign(source, false, false), "Can't copy record");
    created.m_record = nullptr;
    return *(m_record = record);
}

void RecordPointer::Reset() noexcept
{
    cSerializable* record = std::exchange(m_record, nullptr);
    if (!record)
        return;
    if (cRoot* root = Root())
        root->ReleaseRecord(record);
}

void RecordPointer::ResetUnless(record_id_t id) noexcept
{
    if (m_record && m_record->getIID() != id)
        Reset();
}

} // namespace velmar
