/*
 * Translates numeric DWARF constants into their symbolic names for text output. Each naming
 * function owns a constant table and passes it to one shared binary search, which returns either
 * the name found or a text made of a fallback word and the number in hex. An unknown value
 * therefore still prints as something readable, and callers need no error path. The tables must
 * stay in ascending order of value, because the search depends on it and nothing checks it. At the
 * end stands a small helper that prints raw bytes.
 */
#include "DwarfConstantNames.h"

#include <algorithm>
#include <cstdio>

namespace {

// One table row. A new row has to go where its value belongs in ascending order; put elsewhere, it
// may not be found and may hide its neighbours from the search.
struct NamedValue
{
    uint32_t value;
    // Points to a string literal, which lasts as long as the program, so the pointer stays good
    // after the lookup has returned.
    const char *name;
};

// Takes the number twice: key is what the table is searched for, value is what the fallback text
// shows. They are the same for plain constants and differ for the pointer encodings, where the key
// is just some of the bits. The count must be the real number of rows, since it fixes where the
// search ends.
DwarfConstantName lookup(const NamedValue *table, size_t count, uint32_t key, const char *fallbackWord,
                         uint32_t value)
{
    const NamedValue *end = table + count;
    // Finds the first row whose value is not below the key. That may be the row wanted, the next
    // higher one when the key falls in a gap, or the end when the key is above every row.
    const NamedValue *found =
        std::lower_bound(table, end, key, [](const NamedValue &n, uint32_t k) { return n.value < k; });
    // The end test must come first, because end is not a row that can be read. The equality test
    // then rejects the neighbour found for a key in a gap.
    if (found != end && found->value == key)
        return DwarfConstantName(found->name);
    // Reached for gaps and for values beyond the table; the result then carries its own text and
    // not a literal.
    return DwarfConstantName(fallbackWord, value);
}

} // namespace

// Builds the text inside the object itself, so it lives exactly as long as the object. A caller
// that wants to keep the text has to keep the object, or use the text within the same full
// expression.
DwarfConstantName::DwarfConstantName(const char *fallbackWord, uint32_t value)
{
    // The size passed is that of the member array, so a long word is cut to fit and the text is
    // still terminated. The word "unexpected DW_TAG" with value 6 gives "unexpected DW_TAG 0x6".
    std::snprintf(fallback, sizeof fallback, "%s 0x%x", fallbackWord, value);
}

// This table also explains the bare tag numbers that the unit reader compares against, such as
// 0x11 for a compile unit, 0x2e for a subprogram and 0x34 for a variable. The numbering has gaps:
// 0x6 leads the search to the row for 0x8, which does not match, so the fallback text is returned.
DwarfConstantName dwarfTagName(uint32_t value)
{
    static const NamedValue table[] = {
        {0x1, "DW_TAG_array_type"},
        {0x2, "DW_TAG_class_type"},
        {0x3, "DW_TAG_entry_point"},
        {0x4, "DW_TAG_enumeration_type"},
        {0x5, "DW_TAG_formal_parameter"},
        {0x8, "DW_TAG_imported_declaration"},
        {0xa, "DW_TAG_label"},
        {0xb, "DW_TAG_lexical_block"},
        {0xd, "DW_TAG_member"},
        {0xf, "DW_TAG_pointer_type"},
        {0x10, "DW_TAG_reference_type"},
        {0x11, "DW_TAG_compile_unit"},
        {0x12, "DW_TAG_string_type"},
        {0x13, "DW_TAG_structure_type"},
        {0x15, "DW_TAG_subroutine_type"},
        {0x16, "DW_TAG_typedef"},
        {0x17, "DW_TAG_union_type"},
        {0x18, "DW_TAG_unspecified_parameters"},
        {0x19, "DW_TAG_variant"},
        {0x1a, "DW_TAG_common_block"},
        {0x1b, "DW_TAG_common_inclusion"},
        {0x1c, "DW_TAG_inheritance"},
        {0x1d, "DW_TAG_inlined_subroutine"},
        {0x1e, "DW_TAG_module"},
        {0x1f, "DW_TAG_ptr_to_member_type"},
        {0x20, "DW_TAG_set_type"},
        {0x21, "DW_TAG_subrange_type"},
        {0x22, "DW_TAG_with_stmt"},
        {0x23, "DW_TAG_access_declaration"},
        {0x24, "DW_TAG_base_type"},
        {0x25, "DW_TAG_catch_block"},
        {0x26, "DW_TAG_const_type"},
        {0x27, "DW_TAG_constant"},
        {0x28, "DW_TAG_enumerator"},
        {0x29, "DW_TAG_file_type"},
        {0x2a, "DW_TAG_friend"},
        {0x2b, "DW_TAG_namelist"},
        {0x2c, "DW_TAG_namelist_item"},
        {0x2d, "DW_TAG_packed_type"},
        {0x2e, "DW_TAG_subprogram"},
        {0x2f, "DW_TAG_template_type_param"},
        {0x30, "DW_TAG_template_value_param"},
        {0x31, "DW_TAG_thrown_type"},
        {0x32, "DW_TAG_try_block"},
        {0x33, "DW_TAG_variant_part"},
        {0x34, "DW_TAG_variable"},
        {0x35, "DW_TAG_volatile_type"},
        {0x36, "DW_TAG_dwarf_procedure"},
        {0x37, "DW_TAG_restrict_type"},
        {0x38, "DW_TAG_interface_type"},
        {0x39, "DW_TAG_namespace"},
        {0x3a, "DW_TAG_imported_module"},
        {0x3b, "DW_TAG_unspecified_type"},
        {0x3c, "DW_TAG_partial_unit"},
        {0x3d, "DW_TAG_imported_unit"},
        {0x3e, "DW_TAG_mutable_type"},
        {0x3f, "DW_TAG_condition"},
        {0x40, "DW_TAG_shared_type"},
        {0x41, "DW_TAG_type_unit"},
        {0x42, "DW_TAG_rvalue_reference_type"},
        {0x43, "DW_TAG_template_alias"},
        {0x44, "DW_TAG_coarray_type"},
        {0x45, "DW_TAG_generic_subrange"},
        {0x46, "DW_TAG_dynamic_type"},
        {0x47, "DW_TAG_atomic_type"},
        {0x48, "DW_TAG_call_site"},
        {0x49, "DW_TAG_call_parameter"},
        {0x4a, "DW_TAG_skeleton_unit"},
        {0x4b, "DW_TAG_immutable_type"},
        {0x4080, "DW_TAG_lo_user"},
        {0x4081, "DW_TAG_MIPS_loop"},
        {0x4101, "DW_TAG_format_label"},
        {0x4102, "DW_TAG_function_template"},
        {0x4103, "DW_TAG_class_template"},
        {0x4104, "DW_TAG_GNU_BINCL"},
        {0x4105, "DW_TAG_GNU_EINCL"},
        {0x4106, "DW_TAG_GNU_template_template_param"},
        {0x4107, "DW_TAG_GNU_template_parameter_pack"},
        {0x4108, "DW_TAG_GNU_formal_parameter_pack"},
        {0x4109, "DW_TAG_GNU_call_site"},
        {0x410a, "DW_TAG_GNU_call_site_parameter"},
        {0xffff, "DW_TAG_hi_user"},
    };
    // The division gives the number of rows because table is an array here; with a pointer it
    // would give a wrong count. Rows can thus be added without touching this line, and the same
    // holds for the functions below.
    return lookup(table, sizeof table / sizeof *table, value, "unexpected DW_TAG", value);
}

// Names the attribute numbers that the unit reader uses bare, for example 0x3 for the name, 0x11
// for the low address, 0x3c for a declaration and 0x72 to 0x74 for the base offsets. Standard and
// vendor attributes share the one table, so a vendor row must be placed by its number, not at the
// end.
DwarfConstantName dwarfAttributeName(uint32_t value)
{
    static const NamedValue table[] = {
        {0x1, "DW_AT_sibling"},
        {0x2, "DW_AT_location"},
        {0x3, "DW_AT_name"},
        {0x9, "DW_AT_ordering"},
        {0xa, "DW_AT_subscr_data"},
        {0xb, "DW_AT_byte_size"},
        {0xc, "DW_AT_bit_offset"},
        {0xd, "DW_AT_bit_size"},
        {0xf, "DW_AT_element_list"},
        {0x10, "DW_AT_stmt_list"},
        {0x11, "DW_AT_low_pc"},
        {0x12, "DW_AT_high_pc"},
        {0x13, "DW_AT_language"},
        {0x14, "DW_AT_member"},
        {0x15, "DW_AT_discr"},
        {0x16, "DW_AT_discr_value"},
        {0x17, "DW_AT_visibility"},
        {0x18, "DW_AT_import"},
        {0x19, "DW_AT_string_length"},
        {0x1a, "DW_AT_common_reference"},
        {0x1b, "DW_AT_comp_dir"},
        {0x1c, "DW_AT_const_value"},
        {0x1d, "DW_AT_containing_type"},
        {0x1e, "DW_AT_default_value"},
        {0x20, "DW_AT_inline"},
        {0x21, "DW_AT_is_optional"},
        {0x22, "DW_AT_lower_bound"},
        {0x25, "DW_AT_producer"},
        {0x27, "DW_AT_prototyped"},
        {0x2a, "DW_AT_return_addr"},
        {0x2c, "DW_AT_start_scope"},
        {0x2e, "DW_AT_stride_size"},
        {0x2f, "DW_AT_upper_bound"},
        {0x31, "DW_AT_abstract_origin"},
        {0x32, "DW_AT_accessibility"},
        {0x33, "DW_AT_address_class"},
        {0x34, "DW_AT_artificial"},
        {0x35, "DW_AT_base_types"},
        {0x36, "DW_AT_calling_convention"},
        {0x37, "DW_AT_count"},
        {0x38, "DW_AT_data_member_location"},
        {0x39, "DW_AT_decl_column"},
        {0x3a, "DW_AT_decl_file"},
        {0x3b, "DW_AT_decl_line"},
        {0x3c, "DW_AT_declaration"},
        {0x3d, "DW_AT_discr_list"},
        {0x3e, "DW_AT_encoding"},
        {0x3f, "DW_AT_external"},
        {0x40, "DW_AT_frame_base"},
        {0x41, "DW_AT_friend"},
        {0x42, "DW_AT_identifier_case"},
        {0x43, "DW_AT_macro_info"},
        {0x44, "DW_AT_namelist_items"},
        {0x45, "DW_AT_priority"},
        {0x46, "DW_AT_segment"},
        {0x47, "DW_AT_specification"},
        {0x48, "DW_AT_static_link"},
        {0x49, "DW_AT_type"},
        {0x4a, "DW_AT_use_location"},
        {0x4b, "DW_AT_variable_parameter"},
        {0x4c, "DW_AT_virtuality"},
        {0x4d, "DW_AT_vtable_elem_location"},
        {0x4e, "DW_AT_allocated"},
        {0x4f, "DW_AT_associated"},
        {0x50, "DW_AT_data_location"},
        {0x51, "DW_AT_stride"},
        {0x52, "DW_AT_entry_pc"},
        {0x53, "DW_AT_use_UTF8"},
        {0x54, "DW_AT_extension"},
        {0x55, "DW_AT_ranges"},
        {0x56, "DW_AT_trampoline"},
        {0x57, "DW_AT_call_column"},
        {0x58, "DW_AT_call_file"},
        {0x59, "DW_AT_call_line"},
        {0x5a, "DW_AT_description"},
        {0x5b, "DW_AT_binary_scale"},
        {0x5c, "DW_AT_decimal_scale"},
        {0x5d, "DW_AT_small"},
        {0x5e, "DW_AT_decimal_sign"},
        {0x5f, "DW_AT_digit_count"},
        {0x60, "DW_AT_picture_string"},
        {0x61, "DW_AT_mutable"},
        {0x62, "DW_AT_threads_scaled"},
        {0x63, "DW_AT_explicit"},
        {0x64, "DW_AT_object_pointer"},
        {0x65, "DW_AT_endianity"},
        {0x66, "DW_AT_elemental"},
        {0x67, "DW_AT_pure"},
        {0x68, "DW_AT_recursive"},
        {0x69, "DW_AT_signature"},
        {0x6a, "DW_AT_main_subprogram"},
        {0x6b, "DW_AT_data_bit_offset"},
        {0x6c, "DW_AT_const_expr"},
        {0x6d, "DW_AT_enum_class"},
        {0x6e, "DW_AT_linkage_name"},
        {0x6f, "DW_AT_string_length_bit_size"},
        {0x70, "DW_AT_string_length_byte_size"},
        {0x71, "DW_AT_rank"},
        {0x72, "DW_AT_str_offsets_base"},
        {0x73, "DW_AT_addr_base"},
        {0x74, "DW_AT_rnglists_base"},
        {0x76, "DW_AT_dwo_name"},
        {0x77, "DW_AT_reference"},
        {0x78, "DW_AT_rvalue_reference"},
        {0x79, "DW_AT_macros"},
        {0x7a, "DW_AT_call_all_calls"},
        {0x7b, "DW_AT_call_all_source_calls"},
        {0x7c, "DW_AT_call_all_tail_calls"},
        {0x7d, "DW_AT_call_return_pc"},
        {0x7e, "DW_AT_call_value"},
        {0x7f, "DW_AT_call_origin"},
        {0x80, "DW_AT_call_parameter"},
        {0x81, "DW_AT_call_pc"},
        {0x82, "DW_AT_call_tail_call"},
        {0x83, "DW_AT_call_target"},
        {0x84, "DW_AT_call_target_clobbered"},
        {0x85, "DW_AT_call_data_location"},
        {0x86, "DW_AT_call_data_value"},
        {0x87, "DW_AT_noreturn"},
        {0x88, "DW_AT_alignment"},
        {0x89, "DW_AT_export_symbols"},
        {0x8a, "DW_AT_deleted"},
        {0x8b, "DW_AT_defaulted"},
        {0x8c, "DW_AT_loclists_base"},
        {0x2000, "DW_AT_lo_user"},
        {0x2001, "DW_AT_MIPS_fde"},
        {0x2002, "DW_AT_MIPS_loop_begin"},
        {0x2003, "DW_AT_MIPS_tail_loop_begin"},
        {0x2004, "DW_AT_MIPS_epilog_begin"},
        {0x2005, "DW_AT_MIPS_loop_unroll_factor"},
        {0x2006, "DW_AT_MIPS_software_pipeline_depth"},
        {0x2007, "DW_AT_MIPS_linkage_name"},
        {0x2008, "DW_AT_MIPS_stride"},
        {0x2009, "DW_AT_MIPS_abstract_name"},
        {0x200a, "DW_AT_MIPS_clone_origin"},
        {0x200b, "DW_AT_MIPS_has_inlines"},
        {0x200c, "DW_AT_MIPS_stride_byte"},
        {0x200d, "DW_AT_MIPS_stride_elem"},
        {0x200e, "DW_AT_MIPS_ptr_dopetype"},
        {0x200f, "DW_AT_MIPS_allocatable_dopetype"},
        {0x2010, "DW_AT_MIPS_assumed_shape_dopetype"},
        {0x2011, "DW_AT_MIPS_assumed_size"},
        {0x2101, "DW_AT_sf_names"},
        {0x2102, "DW_AT_src_info"},
        {0x2103, "DW_AT_mac_info"},
        {0x2104, "DW_AT_src_coords"},
        {0x2105, "DW_AT_body_begin"},
        {0x2106, "DW_AT_body_end"},
        {0x2107, "DW_AT_GNU_vector"},
        {0x2108, "DW_AT_GNU_guarded_by"},
        {0x2109, "DW_AT_GNU_pt_guarded_by"},
        {0x210a, "DW_AT_GNU_guarded"},
        {0x210b, "DW_AT_GNU_pt_guarded"},
        {0x210c, "DW_AT_GNU_locks_excluded"},
        {0x210d, "DW_AT_GNU_exclusive_locks_required"},
        {0x210e, "DW_AT_GNU_shared_locks_required"},
        {0x210f, "DW_AT_GNU_odr_signature"},
        {0x2110, "DW_AT_GNU_template_name"},
        {0x2111, "DW_AT_GNU_call_site_value"},
        {0x2112, "DW_AT_GNU_call_site_data_value"},
        {0x2113, "DW_AT_GNU_call_site_target"},
        {0x2114, "DW_AT_GNU_call_site_target_clobbered"},
        {0x2115, "DW_AT_GNU_tail_call"},
        {0x2116, "DW_AT_GNU_all_tail_call_sites"},
        {0x2117, "DW_AT_GNU_all_call_sites"},
        {0x2118, "DW_AT_GNU_all_source_call_sites"},
        {0x2119, "DW_AT_GNU_macros"},
        {0x2130, "DW_AT_GNU_dwo_name"},
        {0x2131, "DW_AT_GNU_dwo_id"},
        {0x2132, "DW_AT_GNU_ranges_base"},
        {0x2133, "DW_AT_GNU_addr_base"},
        {0x2134, "DW_AT_GNU_pubnames"},
        {0x2135, "DW_AT_GNU_pubtypes"},
        {0x2136, "DW_AT_GNU_discriminator"},
        {0x2137, "DW_AT_GNU_locviews"},
        {0x2138, "DW_AT_GNU_entry_view"},
        {0x3fe1, "DW_AT_APPLE_optimized"},
        {0x3fe2, "DW_AT_APPLE_flags"},
        {0x3fe3, "DW_AT_APPLE_isa"},
        {0x3fe4, "DW_AT_APPLE_block"},
        {0x3fe5, "DW_AT_APPLE_major_runtime_vers"},
        {0x3fe6, "DW_AT_APPLE_runtime_class"},
        {0x3fff, "DW_AT_hi_user"},
    };
    // The lo_user and hi_user rows match their exact numbers and do not cover the range between
    // them. Thus 0x2200 has no row and prints as "unexpected DW_AT 0x2200".
    return lookup(table, sizeof table / sizeof *table, value, "unexpected DW_AT", value);
}

// Names how an attribute's value is stored, not what it means. Form 0x21 is the one that
// readAbbreviations treats apart, because its value stands in the abbreviation. The vendor forms
// lie far above the standard ones, so a number such as 0x40 falls between the two groups and gets
// the fallback text.
DwarfConstantName dwarfFormName(uint32_t value)
{
    static const NamedValue table[] = {
        {0x1, "DW_FORM_addr"},
        {0x3, "DW_FORM_block2"},
        {0x4, "DW_FORM_block4"},
        {0x5, "DW_FORM_data2"},
        {0x6, "DW_FORM_data4"},
        {0x7, "DW_FORM_data8"},
        {0x8, "DW_FORM_string"},
        {0x9, "DW_FORM_block"},
        {0xa, "DW_FORM_block1"},
        {0xb, "DW_FORM_data1"},
        {0xc, "DW_FORM_flag"},
        {0xd, "DW_FORM_sdata"},
        {0xe, "DW_FORM_strp"},
        {0xf, "DW_FORM_udata"},
        {0x10, "DW_FORM_ref_addr"},
        {0x11, "DW_FORM_ref1"},
        {0x12, "DW_FORM_ref2"},
        {0x13, "DW_FORM_ref4"},
        {0x14, "DW_FORM_ref8"},
        {0x15, "DW_FORM_ref_udata"},
        {0x16, "DW_FORM_indirect"},
        {0x17, "DW_FORM_sec_offset"},
        {0x18, "DW_FORM_exprloc"},
        {0x19, "DW_FORM_flag_present"},
        {0x1a, "DW_FORM_strx"},
        {0x1b, "DW_FORM_addrx"},
        {0x1c, "DW_FORM_ref_sup4"},
        {0x1d, "DW_FORM_strp_sup"},
        {0x1e, "DW_FORM_data16"},
        {0x1f, "DW_FORM_line_strp"},
        {0x20, "DW_FORM_ref_sig8"},
        {0x21, "DW_FORM_implicit_const"},
        {0x22, "DW_FORM_loclistx"},
        {0x23, "DW_FORM_rnglistx"},
        {0x24, "DW_FORM_ref_sup8"},
        {0x25, "DW_FORM_strx1"},
        {0x26, "DW_FORM_strx2"},
        {0x27, "DW_FORM_strx3"},
        {0x28, "DW_FORM_strx4"},
        {0x29, "DW_FORM_addrx1"},
        {0x2a, "DW_FORM_addrx2"},
        {0x2b, "DW_FORM_addrx"},
        {0x2c, "DW_FORM_addrx4"},
        {0x1f01, "DW_FORM_GNU_addr_index"},
        {0x1f02, "DW_FORM_GNU_str_index"},
        {0x1f20, "DW_FORM_GNU_ref_alt"},
        {0x1f21, "DW_FORM_GNU_strp_alt"},
    };
    return lookup(table, sizeof table / sizeof *table, value, "unexpected DW_FORM", value);
}

// The pointer is ignored, so it may be null, and the result is the same as from the overload with
// one argument. Keeping the table in that overload means there is just one to maintain.
DwarfConstantName dwarfOperationName(const void *, uint32_t value)
{
    return dwarfOperationName(value);
}

// The operations that have a number built into their code get one row for each number, so no
// arithmetic is needed: literals fill 0x30 to 0x4f, registers 0x50 to 0x6f and based registers
// 0x70 to 0x8f. For example 0x55 is found directly as DW_OP_reg5. Operands that follow the opcode
// are not part of the name and are left to the caller.
DwarfConstantName dwarfOperationName(uint32_t value)
{
    static const NamedValue table[] = {
        {0x3, "DW_OP_addr"},
        {0x6, "DW_OP_deref"},
        {0x8, "DW_OP_const1u"},
        {0x9, "DW_OP_const1s"},
        {0xa, "DW_OP_const2u"},
        {0xb, "DW_OP_const2s"},
        {0xc, "DW_OP_const4u"},
        {0xd, "DW_OP_const4s"},
        {0xe, "DW_OP_const8u"},
        {0xf, "DW_OP_const8s"},
        {0x10, "DW_OP_constu"},
        {0x11, "DW_OP_consts"},
        {0x12, "DW_OP_dup"},
        {0x13, "DW_OP_drop"},
        {0x14, "DW_OP_over"},
        {0x15, "DW_OP_pick"},
        {0x16, "DW_OP_swap"},
        {0x17, "DW_OP_rot"},
        {0x18, "DW_OP_xderef"},
        {0x19, "DW_OP_abs"},
        {0x1a, "DW_OP_and"},
        {0x1b, "DW_OP_div"},
        {0x1c, "DW_OP_minus"},
        {0x1d, "DW_OP_mod"},
        {0x1e, "DW_OP_mul"},
        {0x1f, "DW_OP_neg"},
        {0x20, "DW_OP_not"},
        {0x21, "DW_OP_or"},
        {0x22, "DW_OP_plus"},
        {0x23, "DW_OP_plus_uconst"},
        {0x24, "DW_OP_shl"},
        {0x25, "DW_OP_shr"},
        {0x26, "DW_OP_shra"},
        {0x27, "DW_OP_xor"},
        {0x28, "DW_OP_bra"},
        {0x29, "DW_OP_eq"},
        {0x2a, "DW_OP_ge"},
        {0x2b, "DW_OP_gt"},
        {0x2c, "DW_OP_le"},
        {0x2d, "DW_OP_lt"},
        {0x2e, "DW_OP_ne"},
        {0x2f, "DW_OP_skip"},
        {0x30, "DW_OP_lit0"},
        {0x31, "DW_OP_lit1"},
        {0x32, "DW_OP_lit2"},
        {0x33, "DW_OP_lit3"},
        {0x34, "DW_OP_lit4"},
        {0x35, "DW_OP_lit5"},
        {0x36, "DW_OP_lit6"},
        {0x37, "DW_OP_lit7"},
        {0x38, "DW_OP_lit8"},
        {0x39, "DW_OP_lit9"},
        {0x3a, "DW_OP_lit10"},
        {0x3b, "DW_OP_lit11"},
        {0x3c, "DW_OP_lit12"},
        {0x3d, "DW_OP_lit13"},
        {0x3e, "DW_OP_lit14"},
        {0x3f, "DW_OP_lit15"},
        {0x40, "DW_OP_lit16"},
        {0x41, "DW_OP_lit17"},
        {0x42, "DW_OP_lit18"},
        {0x43, "DW_OP_lit19"},
        {0x44, "DW_OP_lit20"},
        {0x45, "DW_OP_lit21"},
        {0x46, "DW_OP_lit22"},
        {0x47, "DW_OP_lit23"},
        {0x48, "DW_OP_lit24"},
        {0x49, "DW_OP_lit25"},
        {0x4a, "DW_OP_lit26"},
        {0x4b, "DW_OP_lit27"},
        {0x4c, "DW_OP_lit28"},
        {0x4d, "DW_OP_lit29"},
        {0x4e, "DW_OP_lit30"},
        {0x4f, "DW_OP_lit31"},
        {0x50, "DW_OP_reg0"},
        {0x51, "DW_OP_reg1"},
        {0x52, "DW_OP_reg2"},
        {0x53, "DW_OP_reg3"},
        {0x54, "DW_OP_reg4"},
        {0x55, "DW_OP_reg5"},
        {0x56, "DW_OP_reg6"},
        {0x57, "DW_OP_reg7"},
        {0x58, "DW_OP_reg8"},
        {0x59, "DW_OP_reg9"},
        {0x5a, "DW_OP_reg10"},
        {0x5b, "DW_OP_reg11"},
        {0x5c, "DW_OP_reg12"},
        {0x5d, "DW_OP_reg13"},
        {0x5e, "DW_OP_reg14"},
        {0x5f, "DW_OP_reg15"},
        {0x60, "DW_OP_reg16"},
        {0x61, "DW_OP_reg17"},
        {0x62, "DW_OP_reg18"},
        {0x63, "DW_OP_reg19"},
        {0x64, "DW_OP_reg20"},
        {0x65, "DW_OP_reg21"},
        {0x66, "DW_OP_reg22"},
        {0x67, "DW_OP_reg23"},
        {0x68, "DW_OP_reg24"},
        {0x69, "DW_OP_reg25"},
        {0x6a, "DW_OP_reg26"},
        {0x6b, "DW_OP_reg27"},
        {0x6c, "DW_OP_reg28"},
        {0x6d, "DW_OP_reg29"},
        {0x6e, "DW_OP_reg30"},
        {0x6f, "DW_OP_reg31"},
        {0x70, "DW_OP_breg0"},
        {0x71, "DW_OP_breg1"},
        {0x72, "DW_OP_breg2"},
        {0x73, "DW_OP_breg3"},
        {0x74, "DW_OP_breg4"},
        {0x75, "DW_OP_breg5"},
        {0x76, "DW_OP_breg6"},
        {0x77, "DW_OP_breg7"},
        {0x78, "DW_OP_breg8"},
        {0x79, "DW_OP_breg9"},
        {0x7a, "DW_OP_breg10"},
        {0x7b, "DW_OP_breg11"},
        {0x7c, "DW_OP_breg12"},
        {0x7d, "DW_OP_breg13"},
        {0x7e, "DW_OP_breg14"},
        {0x7f, "DW_OP_breg15"},
        {0x80, "DW_OP_breg16"},
        {0x81, "DW_OP_breg17"},
        {0x82, "DW_OP_breg18"},
        {0x83, "DW_OP_breg19"},
        {0x84, "DW_OP_breg20"},
        {0x85, "DW_OP_breg21"},
        {0x86, "DW_OP_breg22"},
        {0x87, "DW_OP_breg23"},
        {0x88, "DW_OP_breg24"},
        {0x89, "DW_OP_breg25"},
        {0x8a, "DW_OP_breg26"},
        {0x8b, "DW_OP_breg27"},
        {0x8c, "DW_OP_breg28"},
        {0x8d, "DW_OP_breg29"},
        {0x8e, "DW_OP_breg30"},
        {0x8f, "DW_OP_breg31"},
        {0x90, "DW_OP_regx"},
        {0x91, "DW_OP_fbreg"},
        {0x92, "DW_OP_bregx"},
        {0x93, "DW_OP_piece"},
        {0x94, "DW_OP_deref_size"},
        {0x95, "DW_OP_xderef_size"},
        {0x96, "DW_OP_nop"},
        {0x97, "DW_OP_push_object_address"},
        {0x98, "DW_OP_call2"},
        {0x99, "DW_OP_call4"},
        {0x9a, "DW_OP_call_ref"},
        {0x9b, "DW_OP_form_tls_address"},
        {0x9c, "DW_OP_call_frame_cfa"},
        {0x9d, "DW_OP_bit_piece"},
        {0x9e, "DW_OP_implicit_value"},
        {0x9f, "DW_OP_stack_value"},
        {0xa1, "DW_OP_addrx"},
        {0xa2, "DW_OP_constx"},
        {0xa3, "DW_OP_entry_value"},
        {0xa4, "DW_OP_const_type"},
        {0xa5, "DW_OP_regval_type"},
        {0xa6, "DW_OP_deref_type"},
        {0xa7, "DW_OP_xderef_type"},
        {0xa8, "DW_OP_convert"},
        {0xa9, "DW_OP_reinterpret"},
        {0xe0, "DW_OP_GNU_push_tls_address"},
        {0xf0, "DW_OP_GNU_uninit"},
        {0xf1, "DW_OP_GNU_encoded_addr"},
        {0xf2, "DW_OP_GNU_implicit_pointer"},
        {0xf3, "DW_OP_GNU_entry_value"},
        {0xf4, "DW_OP_GNU_const_type"},
        {0xf5, "DW_OP_GNU_regval_type"},
        {0xf6, "DW_OP_GNU_deref_type"},
        {0xf7, "DW_OP_GNU_convert"},
        {0xf9, "DW_OP_GNU_reinterpret"},
        {0xfa, "DW_OP_GNU_parameter_ref"},
        {0xfb, "DW_OP_GNU_addr_index"},
        {0xfc, "DW_OP_GNU_const_index"},
        {0xff, "DW_OP_hi_user"},
    };
    // A code in a gap, such as 0xa0 between DW_OP_stack_value and DW_OP_addrx, becomes "unexpected
    // DW_OP 0xa0". The name says nothing about the operand length, so a caller cannot use it to
    // step over the operation.
    return lookup(table, sizeof table / sizeof *table, value, "unexpected DW_OP", value);
}

// The language numbers are not contiguous here: 0x14 lies between the rows for 0x13 and 0x16 and
// so gives "unexpected DW_LANG 0x14". To support a further language, its row has to go between its
// numeric neighbours, ahead of the user rows at 0x8000 and above.
DwarfConstantName dwarfLanguageName(uint32_t value)
{
    static const NamedValue table[] = {
        {0x1, "DW_LANG_C89"},
        {0x2, "DW_LANG_C"},
        {0x3, "DW_LANG_Ada83"},
        {0x4, "DW_LANG_C_plus_plus"},
        {0x5, "DW_LANG_Cobol74"},
        {0x6, "DW_LANG_Cobol85"},
        {0x7, "DW_LANG_Fortran77"},
        {0x8, "DW_LANG_Fortran90"},
        {0x9, "DW_LANG_Pascal83"},
        {0xa, "DW_LANG_Modula2"},
        {0xb, "DW_LANG_Java"},
        {0xc, "DW_LANG_C99"},
        {0xd, "DW_LANG_Ada95"},
        {0xe, "DW_LANG_Fortran95"},
        {0xf, "DW_LANG_PLI"},
        {0x10, "DW_LANG_ObjC"},
        {0x11, "DW_LANG_ObjC_plus_plus"},
        {0x12, "DW_LANG_UPC"},
        {0x13, "DW_LANG_D"},
        {0x16, "DW_LANG_Go"},
        {0x18, "DW_LANG_Haskell"},
        {0x1a, "DW_LANG_C_plus_plus_11"},
        {0x1d, "DW_LANG_C11"},
        {0x21, "DW_LANG_C_plus_plus_14"},
        {0x22, "DW_LANG_Fortran03"},
        {0x23, "DW_LANG_Fortran08"},
        {0x8000, "DW_LANG_lo_user"},
        {0x8001, "DW_LANG_Mips_Assembler"},
        {0xffff, "DW_LANG_hi_user"},
    };
    return lookup(table, sizeof table / sizeof *table, value, "unexpected DW_LANG", value);
}

// The last three rows stand for opcodes that use just the top two bits of the byte and keep an
// operand in the lower six. The caller has to mask such a byte first: 0x8e masked with 0xc0 is
// 0x80 and gives DW_CFA_offset, while 0x8e passed as it is finds no row. Bytes whose top two bits
// are clear are looked up whole.
DwarfConstantName dwarfCallFrameName(uint32_t value)
{
    static const NamedValue table[] = {
        {0x0, "DW_CFA_nop"},
        {0x1, "DW_CFA_set_loc"},
        {0x2, "DW_CFA_advance_loc1"},
        {0x3, "DW_CFA_advance_loc2"},
        {0x4, "DW_CFA_advance_loc4"},
        {0x5, "DW_CFA_offset_extended"},
        {0x6, "DW_CFA_restore_extended"},
        {0x7, "DW_CFA_undefined"},
        {0x8, "DW_CFA_same_value"},
        {0x9, "DW_CFA_register"},
        {0xa, "DW_CFA_remember_state"},
        {0xb, "DW_CFA_restore_state"},
        {0xc, "DW_CFA_def_cfa"},
        {0xd, "DW_CFA_def_cfa_register"},
        {0xe, "DW_CFA_def_cfa_offset"},
        {0xf, "DW_CFA_def_cfa_expression"},
        {0x10, "DW_CFA_expression"},
        {0x11, "DW_CFA_offset_extended_sf"},
        {0x12, "DW_CFA_def_cfa_sf"},
        {0x13, "DW_CFA_def_cfa_offset_sf"},
        {0x14, "DW_CFA_val_offset"},
        {0x15, "DW_CFA_val_offset_sf"},
        {0x16, "DW_CFA_val_expression"},
        {0x1c, "DW_CFA_def_lo_user"},
        {0x1d, "DW_CFA_MIPS_advance_loc8"},
        {0x2d, "DW_CFA_GNU_window_save"},
        {0x2e, "DW_CFA_GNU_args_size"},
        {0x2f, "DW_CFA_GNU_negative_offset_extended"},
        {0x3f, "DW_CFA_def_hi_user"},
        {0x40, "DW_CFA_advance_loc"},
        {0x80, "DW_CFA_offset"},
        {0xc0, "DW_CFA_restore"},
    };
    return lookup(table, sizeof table / sizeof *table, value, "unexpected DW_CFA", value);
}

// Stricter than the abbreviation reader, which takes any byte other than 0 as having children. A
// flag of 2 therefore counts as having children there but shows here as "unexpected DW_CHILDREN
// 0x2".
DwarfConstantName dwarfChildrenName(uint32_t value)
{
    static const NamedValue table[] = {
        {0x0, "DW_CHILDREN_no"},
        {0x1, "DW_CHILDREN_yes"},
    };
    return lookup(table, sizeof table / sizeof *table, value, "unexpected DW_CHILDREN", value);
}

// The values run from 0 to 8 without a gap, so the first unknown one is 9. For that the search
// ends behind the last row, and the fallback is chosen without reading a row.
DwarfConstantName dwarfLocationListEntryName(uint32_t value)
{
    static const NamedValue table[] = {
        {0x0, "DW_LLE_end_of_list"},
        {0x1, "DW_LLE_base_addressx"},
        {0x2, "DW_LLE_startx_endx"},
        {0x3, "DW_LLE_startx_length"},
        {0x4, "DW_LLE_offset_pair"},
        {0x5, "DW_LLE_default_location"},
        {0x6, "DW_LLE_base_address"},
        {0x7, "DW_LLE_start_end"},
        {0x8, "DW_LLE_start_length"},
    };
    return lookup(table, sizeof table / sizeof *table, value, "unexpected DW_LLE", value);
}

// Value 0 has no row: the search stops at the first one, whose value is 1, and the mismatch gives
// "unexpected DW_ATE 0x0". Vendor encodings between 0x80 and 0xff are shown by number as well,
// since only the two limits have rows.
DwarfConstantName dwarfBaseTypeEncodingName(uint32_t value)
{
    static const NamedValue table[] = {
        {0x1, "DW_ATE_address"},
        {0x2, "DW_ATE_boolean"},
        {0x3, "DW_ATE_complex_float"},
        {0x4, "DW_ATE_float"},
        {0x5, "DW_ATE_signed"},
        {0x6, "DW_ATE_signed_char"},
        {0x7, "DW_ATE_unsigned"},
        {0x8, "DW_ATE_unsigned_char"},
        {0x9, "DW_ATE_imaginary_float"},
        {0xa, "DW_ATE_packed_decimal"},
        {0xb, "DW_ATE_numeric_string"},
        {0xc, "DW_ATE_edited"},
        {0xd, "DW_ATE_signed_fixed"},
        {0xe, "DW_ATE_unsigned_fixed"},
        {0xf, "DW_ATE_decimal_float"},
        {0x10, "DW_ATE_UTF"},
        {0x80, "DW_ATE_lo_user"},
        {0xff, "DW_ATE_hi_user"},
    };
    return lookup(table, sizeof table / sizeof *table, value, "unexpected DW_ATE", value);
}

// Rows exist for 1 to 5. A 0, which a caller might pass for a missing attribute, is reported as
// unexpected and not taken for unsigned.
DwarfConstantName dwarfDecimalSignName(uint32_t value)
{
    static const NamedValue table[] = {
        {0x1, "DW_DS_unsigned"},
        {0x2, "DW_DS_leading_overpunch"},
        {0x3, "DW_DS_trailing_overpunch"},
        {0x4, "DW_DS_leading_seperate"},
        {0x5, "DW_DS_trailing_seperate"},
    };
    return lookup(table, sizeof table / sizeof *table, value, "unexpected DW_DS", value);
}

// Here 0 is a value with a name of its own, DW_END_default, so it does not reach the fallback. A
// value of 3 leads the search to the row for 0x40 and is rejected there.
DwarfConstantName dwarfEndianityName(uint32_t value)
{
    static const NamedValue table[] = {
        {0x0, "DW_END_default"},
        {0x1, "DW_END_big"},
        {0x2, "DW_END_little"},
        {0x40, "DW_END_lo_user"},
        {0xff, "DW_END_hi_user"},
    };
    return lookup(table, sizeof table / sizeof *table, value, "unexpected DW_END", value);
}

// The numbering begins at 1, and no default is filled in for 0. What a member without this
// attribute should show depends on the kind of type it belongs to, which this function is not
// told, so the caller has to decide that before asking.
DwarfConstantName dwarfAccessibilityName(uint32_t value)
{
    static const NamedValue table[] = {
        {0x1, "DW_ACCESS_public"},
        {0x2, "DW_ACCESS_protected"},
        {0x3, "DW_ACCESS_private"},
    };
    return lookup(table, sizeof table / sizeof *table, value, "unexpected DW_ACCESS", value);
}

// Unlike accessibility, 0 is a regular value here and gives DW_VIRTUALITY_none. The first number
// without a name is 3.
DwarfConstantName dwarfVirtualityName(uint32_t value)
{
    static const NamedValue table[] = {
        {0x0, "DW_VIRTUALITY_none"},
        {0x1, "DW_VIRTUALITY_virtual"},
        {0x2, "DW_VIRTUALITY_pure_virtual"},
    };
    return lookup(table, sizeof table / sizeof *table, value, "unexpected DW_VIRTUALITY", value);
}

DwarfConstantName dwarfVisibilityName(uint32_t value)
{
    static const NamedValue table[] = {
        {0x0, "DW_VIS_local"},
        {0x1, "DW_VIS_exported"},
        {0x2, "DW_VIS_qualified"},
    };
    return lookup(table, sizeof table / sizeof *table, value, "unexpected DW_VIS", value);
}

// Covers 0 to 3 without a gap; 4 and above run past the last row and come back as the fallback
// text with the number.
DwarfConstantName dwarfIdentifierCaseName(uint32_t value)
{
    static const NamedValue table[] = {
        {0x0, "DW_ID_case_sensitive"},
        {0x1, "DW_ID_up_case"},
        {0x2, "DW_ID_down_case"},
        {0x3, "DW_ID_case_insensitive"},
    };
    return lookup(table, sizeof table / sizeof *table, value, "unexpected DW_ID", value);
}

// Three conventions have names, and beyond them only the limits of the user range. A value of 4
// makes the search stop at the row for 0x40, which does not match, so it prints as "unexpected
// DW_CC 0x4". The same happens to 0 at the first row.
DwarfConstantName dwarfCallingConventionName(uint32_t value)
{
    static const NamedValue table[] = {
        {0x1, "DW_CC_normal"},
        {0x2, "DW_CC_program"},
        {0x3, "DW_CC_nocall"},
        {0x40, "DW_CC_lo_user"},
        {0xff, "DW_CC_hi_user"},
    };
    return lookup(table, sizeof table / sizeof *table, value, "unexpected DW_CC", value);
}

// All four combinations of declared and actually inlined have a row, so 0 yields a proper name. It
// says that a function was neither declared inline nor inlined, which is different from the
// attribute being absent.
DwarfConstantName dwarfInlineName(uint32_t value)
{
    static const NamedValue table[] = {
        {0x0, "DW_INL_not_inlined"},
        {0x1, "DW_INL_inlined"},
        {0x2, "DW_INL_declared_not_inlined"},
        {0x3, "DW_INL_declared_inlined"},
    };
    return lookup(table, sizeof table / sizeof *table, value, "unexpected DW_INL", value);
}

// Only 0 and 1 have names. A larger number passes both rows, and the result shows it in hex.
DwarfConstantName dwarfOrderingName(uint32_t value)
{
    static const NamedValue table[] = {
        {0x0, "DW_ORD_row_major"},
        {0x1, "DW_ORD_col_major"},
    };
    return lookup(table, sizeof table / sizeof *table, value, "unexpected DW_ORD", value);
}

// Names the kind of one item in a discriminant list, a single label or a range. The values that
// belong to the item are not read here, so the caller has to know that a range is followed by two
// of them and a label by one.
DwarfConstantName dwarfDiscriminantName(uint32_t value)
{
    static const NamedValue table[] = {
        {0x0, "DW_DSC_label"},
        {0x1, "DW_DSC_range"},
    };
    return lookup(table, sizeof table / sizeof *table, value, "unexpected DW_DSC", value);
}

// Takes only the standard opcodes of a line program, 1 to 0xc. A 0 byte introduces an extended
// opcode, whose own number belongs to dwarfExtendedOpcodeName. Bytes from the program's opcode
// base upward are special opcodes without names. The caller has to sort out both cases first, or
// they print as unexpected.
DwarfConstantName dwarfStandardOpcodeName(uint32_t value)
{
    static const NamedValue table[] = {
        {0x1, "DW_LNS_copy"},
        {0x2, "DW_LNS_advance_pc"},
        {0x3, "DW_LNS_advance_line"},
        {0x4, "DW_LNS_set_file"},
        {0x5, "DW_LNS_set_column"},
        {0x6, "DW_LNS_negate_stmt"},
        {0x7, "DW_LNS_set_basic_block"},
        {0x8, "DW_LNS_const_add_pc"},
        {0x9, "DW_LNS_fixed_advance_pc"},
        {0xa, "DW_LNS_set_prologue_end"},
        {0xb, "DW_LNS_set_epilogue_begin"},
        {0xc, "DW_LNS_set_isa"},
    };
    return lookup(table, sizeof table / sizeof *table, value, "unexpected DW_LNS", value);
}

// Expects the number that follows the 0 byte and the length, not the 0 itself. The two opcode
// tables overlap in numbers: 1 is DW_LNE_end_sequence here but DW_LNS_copy in the standard table,
// so choosing the wrong function gives a believable but false name.
DwarfConstantName dwarfExtendedOpcodeName(uint32_t value)
{
    static const NamedValue table[] = {
        {0x1, "DW_LNE_end_sequence"},
        {0x2, "DW_LNE_set_address"},
        {0x3, "DW_LNE_define_file"},
        {0x80, "DW_LNE_lo_user"},
        {0xff, "DW_LNE_hi_user"},
    };
    return lookup(table, sizeof table / sizeof *table, value, "unexpected DW_LNE", value);
}

// A type of 0 ends a macro list and has no name, so a caller should test for the end before
// asking; otherwise it gets "unexpected DW_MACINFO 0x0". The vendor row at 0xff stands alone, and
// everything between 4 and it is unknown.
DwarfConstantName dwarfMacinfoName(uint32_t value)
{
    static const NamedValue table[] = {
        {0x1, "DW_MACINFO_define"},
        {0x2, "DW_MACINFO_undef"},
        {0x3, "DW_MACINFO_start_file"},
        {0x4, "DW_MACINFO_end_file"},
        {0xff, "DW_MACINFO_vendor_ext"},
    };
    return lookup(table, sizeof table / sizeof *table, value, "unexpected DW_MACINFO", value);
}

// Looks at the low four bits alone, so an encoding can be passed whole: 0x1b is searched as 0x0b
// and gives DW_EH_PE_sdata4.
DwarfConstantName dwarfPointerFormatName(uint32_t value)
{
    static const NamedValue table[] = {
        {0x0, "DW_EH_PE_absptr"},
        {0x1, "DW_EH_PE_uleb128"},
        {0x2, "DW_EH_PE_udata2"},
        {0x3, "DW_EH_PE_udata4"},
        {0x4, "DW_EH_PE_udata8"},
        {0x9, "DW_EH_PE_sleb128"},
        {0xa, "DW_EH_PE_sdata2"},
        {0xb, "DW_EH_PE_sdata4"},
        {0xc, "DW_EH_PE_sdata8"},
    };
    // The fallback shows the full value and not the masked key, so the other bits remain visible.
    // For 0x15 the key is 5, which has no row, and the text is "unexpected DW_EH_PE_value 0x15".
    return lookup(table, sizeof table / sizeof *table, value & 0x0f, "unexpected DW_EH_PE_value", value);
}

// The counterpart for the upper bits of the encoding byte: 0x1b is searched as 0x10 and gives
// DW_EH_PE_pcrel. There is no row for 0, the case of a plain absolute pointer. The dump of call
// frames tests for that itself and prints the absptr name in place of the fallback text.
DwarfConstantName dwarfPointerApplicationName(uint32_t value)
{
    static const NamedValue table[] = {
        {0x10, "DW_EH_PE_pcrel"},
        {0x20, "DW_EH_PE_textrel"},
        {0x30, "DW_EH_PE_datarel"},
        {0x40, "DW_EH_PE_funcrel"},
        {0x50, "DW_EH_PE_aligned"},
    };
    // The mask must leave the bits in place and not shift them down, because the rows hold 0x10,
    // 0x20 and so on as they stand in the byte.
    return lookup(table, sizeof table / sizeof *table, value & 0xf0, "unexpected DW_EH_PE_format", value);
}

// Writes to standard output, not to a stream of the caller's choice as the section dump does. The
// bytes 0x0a and 0xff print as "0A FF " with a space after the last one too. With a count of 0 the
// pointer is not used and just the line break is printed.
void hexDump(const uint8_t *bytes, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        std::printf("%02X ", bytes[i]);
    std::printf("\n");
}
