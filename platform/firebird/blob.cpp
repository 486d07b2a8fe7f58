/*
 * Moves whole BLOBs between memory and the database in segments of at most segmentSize bytes.
 * readBlob appends segments until the engine reports no more data; writeBlob creates a BLOB, puts
 * the data in slices and returns the new id. Both work inside the caller's transaction and report
 * failures as exceptions.
 */
#include "platform/firebird/blob.h"
#include "platform/firebird/status.h"
#include <ibase.h>

namespace fb::detail {
namespace {

// Segments are at most 64 KB - 1 bytes.
constexpr unsigned segmentSize = 65535;

// Merely a hint for reserve(), so a failure gives 0 and the read goes on. After the item byte come
// two bytes of length, then the value: with length 4 it fills bytes 3 to 6.
qsizetype totalLength(Firebird::IBlob *blob)
{
    const unsigned char items[] = {isc_info_blob_total_length};
    unsigned char reply[16] = {};
    Status st;
    blob->getInfo(st.get(), sizeof items, items, sizeof reply, reply);
    if (st.failed() || reply[0] != isc_info_blob_total_length)
        return 0;
    const short length = short(isc_portable_integer(reply + 1, 2));
    return qsizetype(isc_portable_integer(reply + 3, length));
}

} // namespace

QByteArray readBlob(Firebird::IAttachment *att, Firebird::ITransaction *tra, ISC_QUAD id)
{
    Status st;
    Firebird::IBlob *blob = att->openBlob(st.get(), tra, &id, 0, nullptr);
    st.check();
    QByteArray data;
    data.reserve(totalLength(blob));
    for (;;) {
        const qsizetype start = data.size();
        // Grows by a full segment, then cuts to what arrived: 100 bytes become 65635, and a
        // segment of 40 leaves 140.
        data.resize(start + segmentSize);
        unsigned got = 0;
        const int result = blob->getSegment(st.get(), segmentSize, data.data() + start, &got);
        data.resize(start + got);
        if (st.failed()) {
            const Error error = st.error();
            blob->release();
            throw error;
        }
        if (result == Firebird::IStatus::RESULT_NO_DATA)
            break;
    }
    blob->close(st.get());
    if (st.failed()) {
        blob->release();
        st.check();
    }
    return data;
}

ISC_QUAD writeBlob(Firebird::IAttachment *att, Firebird::ITransaction *tra, const QByteArray &data)
{
    Status st;
    ISC_QUAD id{};
    Firebird::IBlob *blob = att->createBlob(st.get(), tra, &id, 0, nullptr);
    st.check();
    // 70000 bytes go out as 65535 and 4465; empty data puts no segment and still yields a valid
    // id.
    for (qsizetype pos = 0; pos < data.size(); pos += segmentSize) {
        const unsigned length = unsigned(std::min<qsizetype>(segmentSize, data.size() - pos));
        blob->putSegment(st.get(), length, data.constData() + pos);
        if (st.failed()) {
            // Copied first, because cancel() reuses the same status and would overwrite the
            // reason.
            const Error error = st.error();
            blob->cancel(st.get());
            if (st.failed())
                blob->release();
            throw error;
        }
    }
    blob->close(st.get());
    if (st.failed()) {
        blob->release();
        st.check();
    }
    return id;
}

} // namespace fb::detail
