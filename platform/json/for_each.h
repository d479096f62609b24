/*
 * Turns a list of macro arguments into a comma-separated list of macro calls, all during
 * preprocessing, so it leaves no code or types of its own. An argument-counting step picks the
 * worker whose number equals the length of the list; that worker handles the first item and hands
 * the rest to the worker one lower, down to the first. Order is kept from left to right, which is
 * what gives json.h its member order when QUILLON_FIELDS wraps the result in std::make_tuple.
 */
#pragma once
// QUILLON_FOR_EACH(M, ctx, a, b, c) expands to M(ctx, a), M(ctx, b), M(ctx, c) — up to 48 arguments.

#define QUILLON_EXPAND(x) x
// Ends the chain: the last item gets no comma after it, so the result can stand directly as a
// function's argument list.
#define QUILLON_FE_1(M, c, x) M(c, x)
// Every length needs its own macro because the preprocessor does not expand a macro again inside
// its own expansion, so one self-calling worker would stop after a single step. With items a, b,
// d, QUILLON_FE_3 gives M(c, a) and passes b, d here; this gives M(c, b) and leaves d to
// QUILLON_FE_1. QUILLON_EXPAND forces another scan, for preprocessors that pass __VA_ARGS__ on as
// one argument.
#define QUILLON_FE_2(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_1(M, c, __VA_ARGS__))
#define QUILLON_FE_3(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_2(M, c, __VA_ARGS__))
#define QUILLON_FE_4(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_3(M, c, __VA_ARGS__))
#define QUILLON_FE_5(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_4(M, c, __VA_ARGS__))
#define QUILLON_FE_6(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_5(M, c, __VA_ARGS__))
#define QUILLON_FE_7(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_6(M, c, __VA_ARGS__))
#define QUILLON_FE_8(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_7(M, c, __VA_ARGS__))
#define QUILLON_FE_9(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_8(M, c, __VA_ARGS__))
#define QUILLON_FE_10(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_9(M, c, __VA_ARGS__))
#define QUILLON_FE_11(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_10(M, c, __VA_ARGS__))
#define QUILLON_FE_12(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_11(M, c, __VA_ARGS__))
#define QUILLON_FE_13(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_12(M, c, __VA_ARGS__))
#define QUILLON_FE_14(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_13(M, c, __VA_ARGS__))
#define QUILLON_FE_15(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_14(M, c, __VA_ARGS__))
#define QUILLON_FE_16(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_15(M, c, __VA_ARGS__))
#define QUILLON_FE_17(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_16(M, c, __VA_ARGS__))
#define QUILLON_FE_18(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_17(M, c, __VA_ARGS__))
#define QUILLON_FE_19(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_18(M, c, __VA_ARGS__))
#define QUILLON_FE_20(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_19(M, c, __VA_ARGS__))
#define QUILLON_FE_21(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_20(M, c, __VA_ARGS__))
#define QUILLON_FE_22(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_21(M, c, __VA_ARGS__))
#define QUILLON_FE_23(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_22(M, c, __VA_ARGS__))
#define QUILLON_FE_24(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_23(M, c, __VA_ARGS__))
#define QUILLON_FE_25(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_24(M, c, __VA_ARGS__))
#define QUILLON_FE_26(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_25(M, c, __VA_ARGS__))
#define QUILLON_FE_27(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_26(M, c, __VA_ARGS__))
#define QUILLON_FE_28(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_27(M, c, __VA_ARGS__))
#define QUILLON_FE_29(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_28(M, c, __VA_ARGS__))
#define QUILLON_FE_30(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_29(M, c, __VA_ARGS__))
#define QUILLON_FE_31(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_30(M, c, __VA_ARGS__))
#define QUILLON_FE_32(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_31(M, c, __VA_ARGS__))
#define QUILLON_FE_33(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_32(M, c, __VA_ARGS__))
#define QUILLON_FE_34(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_33(M, c, __VA_ARGS__))
#define QUILLON_FE_35(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_34(M, c, __VA_ARGS__))
#define QUILLON_FE_36(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_35(M, c, __VA_ARGS__))
#define QUILLON_FE_37(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_36(M, c, __VA_ARGS__))
#define QUILLON_FE_38(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_37(M, c, __VA_ARGS__))
#define QUILLON_FE_39(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_38(M, c, __VA_ARGS__))
#define QUILLON_FE_40(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_39(M, c, __VA_ARGS__))
#define QUILLON_FE_41(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_40(M, c, __VA_ARGS__))
#define QUILLON_FE_42(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_41(M, c, __VA_ARGS__))
#define QUILLON_FE_43(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_42(M, c, __VA_ARGS__))
#define QUILLON_FE_44(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_43(M, c, __VA_ARGS__))
#define QUILLON_FE_45(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_44(M, c, __VA_ARGS__))
#define QUILLON_FE_46(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_45(M, c, __VA_ARGS__))
#define QUILLON_FE_47(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_46(M, c, __VA_ARGS__))
// The longest worker sets the limit. Raising it takes three matching changes: a new worker here,
// one more placeholder in QUILLON_FE_PICK and the new worker's name at the front of the list in
// QUILLON_FOR_EACH.
#define QUILLON_FE_48(M, c, x, ...) M(c, x), QUILLON_EXPAND(QUILLON_FE_47(M, c, __VA_ARGS__))

// Returns its 49th argument and drops the others. The 48 placeholders must match the number of
// workers, or each list would get a worker of the wrong length.
#define QUILLON_FE_PICK(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18,     \
                        _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, \
                        _36, _37, _38, _39, _40, _41, _42, _43, _44, _45, _46, _47, _48, NAME, ...)          \
  NAME
// The caller's items push the descending worker names to the right, so the name that lands in 49th
// place matches the item count. With three items, QUILLON_FE_48 sits in 4th place, QUILLON_FE_4 in
// 48th and QUILLON_FE_3 in 49th. An empty list still counts as one empty argument and selects
// QUILLON_FE_1, giving M(c, ) rather than nothing; kinds without fields have
// QUILLON_SERIALIZABLE_NO_FIELDS instead. With 49 items the 49th item itself would be picked in
// place of a worker.
#define QUILLON_FOR_EACH(M, c, ...)                                                                          \
  QUILLON_EXPAND(QUILLON_FE_PICK(                                                                            \
      __VA_ARGS__, QUILLON_FE_48, QUILLON_FE_47, QUILLON_FE_46, QUILLON_FE_45, QUILLON_FE_44, QUILLON_FE_43, \
      QUILLON_FE_42, QUILLON_FE_41, QUILLON_FE_40, QUILLON_FE_39, QUILLON_FE_38, QUILLON_FE_37,              \
      QUILLON_FE_36, QUILLON_FE_35, QUILLON_FE_34, QUILLON_FE_33, QUILLON_FE_32, QUILLON_FE_31,              \
      QUILLON_FE_30, QUILLON_FE_29, QUILLON_FE_28, QUILLON_FE_27, QUILLON_FE_26, QUILLON_FE_25,              \
      QUILLON_FE_24, QUILLON_FE_23, QUILLON_FE_22, QUILLON_FE_21, QUILLON_FE_20, QUILLON_FE_19,              \
      QUILLON_FE_18, QUILLON_FE_17, QUILLON_FE_16, QUILLON_FE_15, QUILLON_FE_14, QUILLON_FE_13,              \
      QUILLON_FE_12, QUILLON_FE_11, QUILLON_FE_10, QUILLON_FE_9, QUILLON_FE_8, QUILLON_FE_7, QUILLON_FE_6,   \
      QUILLON_FE_5, QUILLON_FE_4, QUILLON_FE_3, QUILLON_FE_2, QUILLON_FE_1)(M, c, __VA_ARGS__))
